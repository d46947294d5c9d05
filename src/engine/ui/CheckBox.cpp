/*
 * Flips the selection on a release inside, then tells the callback, which can already read the new
 * state from the sender.
 */
#include "engine/ui/CheckBox.h"

namespace eng::ui {

RefPtr<CheckBox> CheckBox::create() { return RefPtr<CheckBox>(new CheckBox()); }

RefPtr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, ImageSource source) {
  RefPtr<CheckBox> box = create();
  // The empty names make draw() fall back to the background and cross.
  box->loadTextures(background, "", cross, "", "", source);
  return box;
}

void CheckBox::onReleasedInside() {
  setSelected(!isSelected());
  if (_selectionCallback) _selectionCallback(this, isSelected() ? EventType::Selected : EventType::Unselected);
}

}  // namespace eng::ui
