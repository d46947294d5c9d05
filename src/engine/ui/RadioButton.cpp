/*
 * Selects the button on a release inside it, through its group if it has one, then tells the
 * button's listener and after it the group's.
 */
#include "engine/ui/RadioButton.h"

#include "engine/ui/RadioButtonGroup.h"

namespace eng::ui {

RefPtr<RadioButton> RadioButton::create() { return RefPtr<RadioButton>(new RadioButton()); }

RefPtr<RadioButton> RadioButton::create(const std::string& background, const std::string& cross,
                                        ImageSource source) {
  RefPtr<RadioButton> button = create();
  button->loadTextures(background, "", cross, "", "", source);
  return button;
}

RadioButton::~RadioButton() {
  // The group holds a plain pointer, which would dangle if it stayed listed.
  if (_group) _group->forgetButton(this);
}

void RadioButton::onReleasedInside() {
  if (isSelected()) return;
  RefPtr<RadioButton> keepAlive(this);  // the callback may remove the button
  if (_group) _group->setSelectedButton(this);
  else setSelected(true);
  if (_selectionCallback) _selectionCallback(this, EventType::Selected);
  // _group is tested again because the callback may have changed it.
  if (_group) _group->notifySelected(this);
}

}  // namespace eng::ui
