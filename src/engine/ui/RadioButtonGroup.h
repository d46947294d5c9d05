#pragma once
// Keeps at most one of its radio buttons selected. The group is a node of
// its own (add it to the layer); it does not own its buttons, which live
// wherever they were added (a list view, a panel).

#include <functional>
#include <vector>

#include "engine/ui/RadioButton.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class RadioButtonGroup : public Widget {
 public:
  static RefPtr<RadioButtonGroup> create();
  ~RadioButtonGroup() override;

  void addRadioButton(const RefPtr<RadioButton>& button);
  void removeRadioButton(RadioButton* button);
  void removeAllRadioButtons();
  size_t getNumberOfRadioButtons() const { return _buttons.size(); }
  RadioButton* getRadioButtonByIndex(int index) const;

  // Selects one button and deselects the others, without events.
  // nullptr (or an index out of range) deselects all.
  void setSelectedButton(RadioButton* button);
  void setSelectedButton(int index);
  void deselectAll() { setSelectedButton(nullptr); }
  int getSelectedButtonIndex() const;  // -1 when none

  // Called when a tap selects one of the buttons, after that button's own callback.
  using SelectionCallback = std::function<void(RadioButton* selected, int index)>;
  void addEventListener(SelectionCallback callback) { _selectionCallback = std::move(callback); }

 private:
  friend class RadioButton;
  void forgetButton(RadioButton* button);
  void notifySelected(RadioButton* button);

  std::vector<RadioButton*> _buttons;  // not owned: each clears itself from here when destroyed
  SelectionCallback _selectionCallback;
};

}  // namespace eng::ui
