/*
 * Plays the truck game from the truck's arrival to the end layer and checks what each phase lets a
 * child do. The tests open the scene first and mostly move on by waiting for a phase, because
 * goods and the drive button answer only at their own time. Three goods dragged to their targets
 * bring the hint, the drive button sends the truck to the stall, and three goods unloaded there
 * win. Results are read from the log, from the nodes' positions and visibility, and from the
 * recorded sounds.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/construction/ConstructionChecks.h"
#include "game/construction/TruckFixture.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/ExpectLayout.h"

namespace {

using TruckTest = TruckFixture;

using construction_checks::inOrder;
using construction_checks::playsOf;

// The whole game in one run without a touch from the test itself: the log must show the third
// loading count, then the unloading lines and the win.
TEST_F(TruckTest, ScriptedChildLoadsDrivesUnloadsAndReachesTheEndLayer) {
  openTruck();
  ScriptedChild child;
  child.start();
  game().advance(40.f);
  const auto& logs = game().logs();
  EXPECT_EQ(logs.count("W_listFruit : "), 3);
  EXPECT_TRUE(inOrder(logs.lines(), {"checkRight 3", "target : ", "W_listFruit : ", "WIN", ">>>>>>>>  VEHICLE: Train"}));
}

TEST_F(TruckTest, GoodsCannotBeTouchedBeforeTheTruckHasArrived) {
  openTruck();
  eng::Sprite* crate = copyNamed("Layer_110_18");
  const eng::Vec2 home = crate->getPosition();
  // The drag ends well away from its start, so a crate that had been picked up would show it in
  // its position.
  game().dragNode(crate, centre(crate) + eng::Vec2{-300, 100});
  EXPECT_EQ(crate->getPosition(), home);
  EXPECT_EQ(truck()->phase(), Truck::Phase::Arriving);
}

TEST_F(TruckTest, WrongDropsGoHomeAndCountNothing) {
  openTruck();
  ASSERT_TRUE(waitFor(Truck::Phase::Loading));
  eng::Sprite* crate = copyNamed("Layer_110_18");
  const eng::Vec2 home = crate->getPosition();
  game().dragNode(crate, centre(targetNamed("Layer_108_copy_17")));
  EXPECT_EQ(crate->getPosition(), home);
  EXPECT_TRUE(crate->isVisible());
  EXPECT_FALSE(game().logs().contains("checkRight"));
  // The same crate still answers after the wrong drop, and the count it logs is 1, not 2, so the
  // first try added nothing.
  game().dragNode(crate, centre(targetNamed("Layer_110_18")));
  EXPECT_FALSE(crate->isVisible());
  EXPECT_TRUE(game().logs().contains("checkRight 1"));
}

// The goods on the bed ride along while the truck drives to the stall; they
// answer once it stands there, and the leaving truck's wheels keep turning.
TEST_F(TruckTest, UnloadingOpensOnlyWhenTheTruckHasArrived) {
  openTruck();
  loadAndDrive();
  game().advance(5.f);  // gone right, back in from the left, driving to the stall
  const float driving = truck()->truckNode()->getPositionX();
  game().step();
  ASSERT_GT(truck()->truckNode()->getPositionX(), driving);  // still on its way
  // The same drags win further down; here they must log nothing and leave the goods visible.
  for (const char* name : Truck::kGoodNames) unload(name);
  EXPECT_FALSE(game().logs().contains("W_listFruit"));
  EXPECT_FALSE(game().logs().contains("target : "));
  for (const char* name : Truck::kGoodNames) EXPECT_TRUE(bedGood(name)->isVisible()) << name;

  ASSERT_TRUE(waitFor(Truck::Phase::Unloading));
  for (const char* name : Truck::kGoodNames) unload(name);
  EXPECT_EQ(game().logs().count("W_listFruit : "), 3);
  ASSERT_TRUE(waitFor(Truck::Phase::Won, 2.f));
  game().advance(1.5f);
  const float x = truck()->truckNode()->getPositionX();
  game().advance(1.f);
  EXPECT_GT(truck()->truckNode()->getPositionX(), x);
  eng::Node* wheel = truck()->truckNode()->getChildByName("truck_7_13");
  EXPECT_GT(wheel->getNumberOfRunningActions(), 0);
  const float turned = wheel->getRotation();
  game().advance(0.5f);
  EXPECT_NE(wheel->getRotation(), turned);
}

// A good let go away from its place goes back where the document puts it.
TEST_F(TruckTest, AGoodReleasedAwayFromTheStallReturnsToItsPlaceInTheDocument) {
  // A separate load of the scene file, which the game never moves, supplies the expected places.
  eng::RefPtr<eng::Node> document = eng::SceneDocument::load(Truck::kSceneFile);
  ASSERT_NE(document, nullptr);
  openTruck();
  loadAndDrive();
  ASSERT_TRUE(waitFor(Truck::Phase::Unloading));
  for (const char* name : Truck::kGoodNames) {
    eng::Sprite* good = bedGood(name);
    game().dragNode(good, centre(good) + eng::Vec2{60, 120});
    // Both positions are relative to the parent node, so how far the truck has driven does not
    // enter the comparison.
    const eng::Vec2 expected = eng::findNodeByPath(document.get(), std::string("Node_1/") + name)->getPosition();
    EXPECT_EQ(good->getPosition(), expected) << name;
    EXPECT_TRUE(good->isVisible());
  }
  EXPECT_FALSE(game().logs().contains("W_listFruit"));
}

TEST_F(TruckTest, TheDriveButtonActsOnce) {
  openTruck();
  ASSERT_TRUE(waitFor(Truck::Phase::Loading));
  loadAll();
  ASSERT_TRUE(waitFor(Truck::Phase::Hint));
  game().advance(0.3f);
  // Loading may already have played clicks, so only the growth from here counts: two presses, one
  // more play.
  const int clicks = playsOf(audio(), "Music/click.mp3");
  pressDrive();
  pressDrive();
  EXPECT_EQ(playsOf(audio(), "Music/click.mp3"), clicks + 1);
  EXPECT_EQ(truck()->truckNode()->getChildByName("guide_1"), nullptr);
  game().advance(0.5f);
  EXPECT_FALSE(truck()->truckNode()->getChildByName("Button_2")->isVisible());
}

// Every state of the game on a tall phone, the design screen and a tablet.
class TruckLayoutTest : public TruckFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  static void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    // The namespace must be spelled out: a plain expectLayout would find this method and call
    // itself without end.
    harness::expectLayout(state, names);
  }
};

TEST_P(TruckLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  // The frame size is set before the scene is created, so the game lays itself out for it.
  useFrameSize(GetParam().first, GetParam().second);
  const std::vector<std::string> goods(Truck::kGoodNames.begin(), Truck::kGoodNames.end());
  openTruck();
  expectLayout("arriving", {"buttonHome"});
  ASSERT_TRUE(waitFor(Truck::Phase::Loading));
  std::vector<std::string> loading = goods;
  loading.push_back("buttonHome");
  expectLayout("loading", loading);
  loadAll();
  ASSERT_TRUE(waitFor(Truck::Phase::Hint));
  game().advance(0.3f);
  expectLayout("hint", {"Button_2", "buttonHome"});
  pressDrive();
  ASSERT_TRUE(waitFor(Truck::Phase::Unloading));
  // The goods on the bed carry the same names as the copies dragged while loading, so one list
  // serves both states.
  expectLayout("unloading", loading);
  for (const char* name : Truck::kGoodNames) unload(name);
  game().advance(9.f);
  ASSERT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

// Width over height runs from 1.33 (2048 by 1536) through 1.78 (1334 by 750) to about 2.17, which
// 1334 by 616 and 2340 by 1080 share at different pixel sizes.
INSTANTIATE_TEST_SUITE_P(Screens, TruckLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(1334, 750),
                                           std::make_pair(2340, 1080), std::make_pair(2048, 1536)));

}  // namespace
