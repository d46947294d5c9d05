#include <gtest/gtest.h>

#include "game/construction/AugerExcavatorFixture.h"
#include "engine/scene/NodePath.h"
#include "harness/ExpectLayout.h"
#include "harness/LayoutCheck.h"

namespace {

using Stage = AugerExcavator::Stage;

// Every state of the orchard on a tall phone, the design screen, a wide
// phone and a tablet.
class AugerExcavatorLayoutTest : public AugerExcavatorFixture,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The house rules hold, and each of `names` is a target that was checked.
  void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }
  // The stage, once what slid or rose into place has settled.
  void reach(Stage stage, float settle) {
    ASSERT_TRUE(playUntil(stage));
    game().advance(settle);
  }
};

TEST_P(AugerExcavatorLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  openGame();
  EXPECT_EQ(harness::checkCoversScreen(eng::findNodeByPath(auger(), "Root_Node/Bg")), "");
  expectLayout("driving", {"buttonHome"});
  reach(Stage::Drilling, 1.f);
  expectLayout("drilling", {"btnPlay", "buttonHome"});
  reach(Stage::Planting, 1.2f);
  std::vector<std::string> saplings;
  for (eng::ui::Button* button : auger()->treeButtons()) saplings.push_back(button->getName());
  saplings.push_back("buttonHome");
  expectLayout("planting", saplings);
  reach(Stage::Watering, 1.2f);
  expectLayout("watering", {"binhnuoc", "buttonHome"});
  reach(Stage::Fertilising, 1.2f);
  expectLayout("fertilising", {"phanbon", "buttonHome"});
  reach(Stage::Guarding, 2.f);
  std::vector<std::string> fruits;
  for (eng::Sprite* fruit : auger()->fruits()) fruits.push_back(fruit->getName());
  fruits.push_back("buttonHome");
  expectLayout("guarding", fruits);
  reach(Stage::Picking, 4.f);  // ripe, done bouncing
  expectLayout("picking", fruits);
  ASSERT_TRUE(playUntil(Stage::Won, 60.f));
  game().advance(3.f);
  ASSERT_TRUE(endLayerShown());
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

INSTANTIATE_TEST_SUITE_P(Screens, AugerExcavatorLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(1334, 750),
                                           std::make_pair(2340, 1080), std::make_pair(2520, 1080),
                                           std::make_pair(2048, 1536)));

}  // namespace
