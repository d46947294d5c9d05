// The layout check on small scenes of its own: each rule is broken once.
#include "harness/LayoutCheck.h"

#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// A node of `size` with its bottom-left at `origin` that claims touches.
Node* addTarget(Node* parent, const std::string& name, Rect rect) {
  // The returned pointer does not own the node: the parent's reference keeps it alive once the
  // local one goes, so `parent` must not be null.
  RefPtr<Node> node = Node::create();
  node->setName(name);
  node->setContentSize(rect.size);
  node->setPosition(rect.origin);
  parent->addChild(node);
  RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return node;
}

struct LayoutCase {
  // Also the source of the test's name, so two cases must still differ after the name generator
  // below has replaced characters.
  const char* what;
  Rect target;          // a second target beside a well-placed one at (600, 300)
  const char* problem;  // the one problem expected, or "" for none
};

class LayoutCheckCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCheckCaseTest, FindsTheBrokenRule) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  // Added before the probe, so the probe lies on top where they overlap and this one is reported
  // as covered.
  addTarget(scene, "good", Rect(600, 300, 120, 120));
  addTarget(scene, "probe", GetParam().target);
  h.runScene(scene);
  h.step();

  harness::LayoutReport report = harness::checkLayout();
  const std::string problems = report.describe();
  // Made a std::string because comparing the bare pointers would not compare the text.
  if (std::string(GetParam().problem).empty()) {
    EXPECT_TRUE(report.ok()) << problems;
  } else {
    EXPECT_NE(problems.find(GetParam().problem), std::string::npos) << problems;
    // The count makes sure that the broken rule does not set off a second one.
    EXPECT_EQ(report.problems.size(), 1u) << problems;
  }
}

// Several cases sit close to either side of a limit. A width of 100 passes and 99 fails; a bottom
// edge at 40 passes and one at 30 fails. The good target ends at x 600 + 120 = 720, so a probe
// starting at 720 only touches it, while one at (650, 350) overlaps it by 70 x 70. The top case
// reaches 700 + 120 = 820, above the visible height of 750.
INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutCheckCaseTest,
    ::testing::Values(LayoutCase{"fine", Rect(100, 300, 100, 140), ""},
                      LayoutCase{"narrow", Rect(100, 300, 99, 140), "probe is too small"},
                      LayoutCase{"flat", Rect(100, 300, 300, 60), "probe is too small"},
                      LayoutCase{"off the left edge", Rect(-20, 300, 120, 120), "probe leaves the visible area"},
                      LayoutCase{"off the top", Rect(300, 700, 120, 120), "probe leaves the visible area"},
                      LayoutCase{"in the wrists' band", Rect(300, 30, 120, 120), "probe reaches into the bottom band"},
                      LayoutCase{"just above the band", Rect(300, 40, 120, 120), ""},
                      LayoutCase{"over the good one", Rect(650, 350, 120, 120), "good is covered by probe"},
                      LayoutCase{"touching the good one", Rect(720, 300, 120, 120), ""}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "in the wrists' band"
      // becomes "in_the_wrists__band". The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(LayoutCheckTest, ABackdropHidesWhatLiesBelowAndParkedTargetsAreListed) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  addTarget(scene, "underneath", Rect(10, 10, 20, 20));  // would break two rules
  // Spans -10 to 1390 by -10 to 790, past every edge of the 1334 x 750 view, yet it is listed as a
  // backdrop and not as a problem.
  addTarget(scene, "backdrop", Rect(-10, -10, 1400, 800));
  // Added after the backdrop, so it lies above it and is still checked.
  Node* panel = addTarget(scene, "panel", Rect(300, 200, 600, 400));
  addTarget(panel, "button", Rect(20, 20, 120, 120));  // inside its panel: not covered
  // Ends at x -380, wholly out of view, which counts as parked; a target only partly outside, as
  // in the left edge case above, is a problem.
  addTarget(scene, "parked", Rect(-500, 300, 120, 120));
  h.runScene(scene);
  h.step();

  const harness::LayoutReport report = harness::checkLayout();
  EXPECT_TRUE(report.ok()) << report.describe();
  EXPECT_TRUE(report.isChecked("button"));
  EXPECT_TRUE(report.isChecked("panel"));
  EXPECT_FALSE(report.isChecked("underneath"));
  // Stops the test here if the list is empty, before its first entry is read.
  ASSERT_EQ(report.backdrops.size(), 1u);
  EXPECT_EQ(report.backdrops[0].name, "backdrop");
  ASSERT_EQ(report.parked.size(), 1u);
  EXPECT_EQ(report.parked[0].name, "parked");
  // The scene was given no name and does not appear in the path.
  EXPECT_EQ(harness::nodePath(panel->getChildByName("button")), "panel/button");
}

TEST(LayoutCheckTest, DisabledAndHiddenWidgetsAreNoTargets) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  for (const char* name : {"disabled", "hidden", "shown"}) {
    RefPtr<ui::Widget> widget = ui::Widget::create();
    widget->setName(name);
    widget->setTouchEnabled(true);
    widget->setContentSize({20, 20});  // too small, if it counted
    widget->setPosition(300, 300);
    scene->addChild(widget);
  }
  h.runScene(scene);
  // The lookup returns a plain Node, hence the cast to reach the widget's own switch.
  dynamic_cast<ui::Widget*>(scene->getChildByName("disabled"))->setEnabled(false);
  scene->getChildByName("hidden")->setVisible(false);
  h.step();
  const harness::LayoutReport report = harness::checkLayout();
  ASSERT_EQ(report.checked.size(), 1u) << report.describe();
  // A target that breaks a rule still counts as checked: this one is listed here and reported as
  // too small.
  EXPECT_EQ(report.checked[0].name, "shown");
  EXPECT_NE(report.describe().find("shown is too small"), std::string::npos);
}

}  // namespace
}  // namespace eng
