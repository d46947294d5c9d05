#pragma once
// A radio button: a press released inside selects it (a selected one stays
// selected) and reports the selection; inside a RadioButtonGroup the
// others are deselected first.

#include <functional>

#include "engine/ui/CheckButton.h"

namespace eng::ui {

class RadioButtonGroup;

class RadioButton : public CheckButton {
 public:
  enum class EventType { Selected, Unselected };
  using SelectionCallback = std::function<void(RadioButton* sender, EventType type)>;

  static RefPtr<RadioButton> create();
  static RefPtr<RadioButton> create(const std::string& background, const std::string& cross,
                                    ImageSource source = ImageSource::File);
  ~RadioButton() override;

  // Called when a tap selects the button (not for setSelected()).
  void addEventListener(SelectionCallback callback) { _selectionCallback = std::move(callback); }

  RadioButtonGroup* getGroup() const { return _group; }

 protected:
  void onReleasedInside() override;

 private:
  friend class RadioButtonGroup;
  SelectionCallback _selectionCallback;
  RadioButtonGroup* _group = nullptr;  // set and cleared by the group
};

}  // namespace eng::ui
