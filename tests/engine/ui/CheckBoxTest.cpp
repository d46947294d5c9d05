/*
 * Taps a check box twice and collects the events it reports, to check that the selection flips
 * with each tap.
 */
#include "engine/ui/CheckBox.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

class CheckBoxTest : public test::WidgetScene {};

TEST_F(CheckBoxTest, EachTapFlipsTheSelectionAndReportsIt) {
  addPicture("test/box.png", 60, 60);
  addPicture("test/tick.png", 40, 40);
  RefPtr<CheckBox> box = CheckBox::create("test/box.png", "test/tick.png");
  box->setPosition(100.f, 100.f);
  scene->addChild(box);
  std::vector<CheckBox::EventType> events;
  box->addEventListener([&](CheckBox*, CheckBox::EventType type) { events.push_back(type); });
  // The first tap selects and the second unselects, so the box ends as it began. Its size is that
  // of the 60 x 60 box, not the smaller tick.
  for (int i = 0; i < 2; ++i) {
    touchDown({100.f, 100.f});
    touchUp({100.f, 100.f});
  }
  EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::Selected, CheckBox::EventType::Unselected}));
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(box->getContentSize(), (Size{60.f, 60.f}));
}

}  // namespace
}  // namespace eng::ui
