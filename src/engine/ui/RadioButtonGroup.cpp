/*
 * Holds plain pointers to buttons, each of which points back to its group. Both sides must change
 * together: a dying group clears the buttons' pointers, and a dying button takes itself off the
 * list. The selection is stored in the buttons themselves, and an index is just a place in the
 * list, so it shifts when an earlier button leaves.
 */
#include "engine/ui/RadioButtonGroup.h"

#include <algorithm>

namespace eng::ui {

RefPtr<RadioButtonGroup> RadioButtonGroup::create() { return RefPtr<RadioButtonGroup>(new RadioButtonGroup()); }

RadioButtonGroup::~RadioButtonGroup() { removeAllRadioButtons(); }

void RadioButtonGroup::addRadioButton(const RefPtr<RadioButton>& button) {
  if (!button || button->_group == this) return;
  // A button has one group at a time, so it leaves the old list before its pointer is overwritten.
  if (button->_group) button->_group->removeRadioButton(button);
  button->_group = this;
  _buttons.push_back(button);
  // A group holds one selection: a newcomer that is already selected wins.
  if (button->isSelected()) setSelectedButton(button);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
  if (!button || button->_group != this) return;
  button->_group = nullptr;
  forgetButton(button);
}

void RadioButtonGroup::removeAllRadioButtons() {
  for (RadioButton* button : _buttons) button->_group = nullptr;
  _buttons.clear();
}

void RadioButtonGroup::forgetButton(RadioButton* button) {
  _buttons.erase(std::remove(_buttons.begin(), _buttons.end(), button), _buttons.end());
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
  return index >= 0 && size_t(index) < _buttons.size() ? _buttons[size_t(index)] : nullptr;
}

void RadioButtonGroup::setSelectedButton(RadioButton* selected) {
  // A button that is not in this list matches none, so all end up deselected.
  for (RadioButton* button : _buttons) button->setSelected(button == selected);
}

void RadioButtonGroup::setSelectedButton(int index) { setSelectedButton(getRadioButtonByIndex(index)); }

int RadioButtonGroup::getSelectedButtonIndex() const {
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i]->isSelected()) return int(i);
  return -1;
}

void RadioButtonGroup::notifySelected(RadioButton* button) {
  if (!_selectionCallback) return;
  auto it = std::find(_buttons.begin(), _buttons.end(), button);
  if (it != _buttons.end()) _selectionCallback(button, int(it - _buttons.begin()));
}

}  // namespace eng::ui
