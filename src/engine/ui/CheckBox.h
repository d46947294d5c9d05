#pragma once
// A check box: a press released inside flips its selection and reports it.

#include <functional>

#include "engine/ui/CheckButton.h"

namespace eng::ui {

class CheckBox : public CheckButton {
 public:
  enum class EventType { Selected, Unselected };
  using SelectionCallback = std::function<void(CheckBox* sender, EventType type)>;

  static RefPtr<CheckBox> create();
  static RefPtr<CheckBox> create(const std::string& background, const std::string& cross,
                                 ImageSource source = ImageSource::File);

  // Called after a tap has flipped the selection (not for setSelected()).
  void addEventListener(SelectionCallback callback) { _selectionCallback = std::move(callback); }

 protected:
  void onReleasedInside() override;

 private:
  SelectionCallback _selectionCallback;
};

}  // namespace eng::ui
