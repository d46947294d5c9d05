/*
 * Checks that a group keeps at most one of its radio buttons selected, and which changes it
 * reports. Taps go through the dispatcher to buttons in the running scene; listeners on the
 * buttons collect the tags of those that become selected. Each tag equals the button's index, so
 * selections reads as the order of reported choices.
 */
#include "engine/ui/RadioButtonGroup.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

// Three 80 x 80 radio buttons in a row at x = 100, 200, 300.
class RadioButtonGroupTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    addPicture("test/flag.png", 80, 80);
    group = RadioButtonGroup::create();
    scene->addChild(group);
    for (int i = 0; i < 3; ++i) {
      RefPtr<RadioButton> button = RadioButton::create("test/flag.png", "test/flag.png");
      button->setTag(i);
      button->setPosition(100.f * float(i + 1), 100.f);
      button->addEventListener([this](RadioButton* sender, RadioButton::EventType type) {
        if (type == RadioButton::EventType::Selected) selections.push_back(sender->getTag());
      });
      scene->addChild(button);
      group->addRadioButton(button);
      buttons.push_back(button);
    }
  }
  void tap(int index) {
    // Hits the centre of a button: index 2 gives x 300.
    touchDown({100.f * float(index + 1), 100.f});
    touchUp({100.f * float(index + 1), 100.f});
  }
  std::vector<bool> selectedStates() const {
    std::vector<bool> states;
    for (const auto& b : buttons) states.push_back(b->isSelected());
    return states;
  }
  RefPtr<RadioButtonGroup> group;
  std::vector<RefPtr<RadioButton>> buttons;
  std::vector<int> selections;
};

TEST_F(RadioButtonGroupTest, TapSelectsOneAndDeselectsTheOthers) {
  tap(0);
  tap(2);
  EXPECT_EQ(selectedStates(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(group->getSelectedButtonIndex(), 2);
  EXPECT_EQ(selections, (std::vector<int>{0, 2}));
}

TEST_F(RadioButtonGroupTest, TapOnTheSelectedButtonReportsNothing) {
  tap(1);
  tap(1);
  EXPECT_EQ(selections, (std::vector<int>{1}));
  EXPECT_TRUE(buttons[1]->isSelected());
}

TEST_F(RadioButtonGroupTest, SelectingFromCodeIsSilentAndDeselectAllAllowsTheSameTapAgain) {
  group->setSelectedButton(1);
  EXPECT_EQ(selectedStates(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(selections.empty());
  // Without this the tap below would land on the button already selected and report nothing, as in
  // the test above.
  group->deselectAll();
  EXPECT_EQ(group->getSelectedButtonIndex(), -1);
  tap(1);
  EXPECT_EQ(selections, (std::vector<int>{1}));
}

TEST_F(RadioButtonGroupTest, ReleaseOutsideSelectsNothing) {
  touchDown({100.f, 100.f});
  // The button reaches only from y 60 to 140, so the release at y 400 is well outside it.
  touchUp({100.f, 400.f});
  EXPECT_EQ(group->getSelectedButtonIndex(), -1);
  EXPECT_TRUE(selections.empty());
}

TEST_F(RadioButtonGroupTest, DestroyedButtonLeavesTheGroup) {
  // The scene and the buttons vector each hold a reference. Giving up both destroys the button,
  // and the count of 2 shows that the group does not keep it alive or counted.
  buttons[2]->removeFromParent();
  buttons.pop_back();
  EXPECT_EQ(group->getNumberOfRadioButtons(), 2u);
  group->setSelectedButton(1);
  EXPECT_EQ(group->getSelectedButtonIndex(), 1);
}

}  // namespace
}  // namespace eng::ui
