/*
 * Plays the crane game in its two halves: the hook takes the loads off the truck one by one, then
 * the child drags them back onto it. The tests call the crane with the SOS button, press the
 * joystick once for each load and wait for the hook to rest before they read the state. The tag of
 * each truck place is the shared record of both halves: 1 while a load is there, 0 when it is
 * empty. Further cases cover presses at the wrong time, an empty truck, leaving by the home button
 * and the layout at several frame sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/construction/CraneFixture.h"
#include "game/games/construction/MiniCrane2.h"
#include "game/puzzle/ScriptedChild.h"

namespace {

class MiniCrane2Test : public CraneFixture {
 protected:
  MiniCrane2* crane() { return layer<MiniCrane2>(); }

  // The seed must be pinned before the scene is created, because the level is drawn from it. A
  // fixed default makes a test play the same level on each run.
  void open(long seed = 1) {
    eng::pinRandomSeedClock(seed);
    game().runScene(MiniCrane2::createScene());
    game().step();
    ASSERT_NE(crane(), nullptr);
  }
  // Waits for the blinking SOS button and taps it; the crane drives in.
  void callTheCrane() {
    ASSERT_TRUE(stepUntil([&] { return crane()->sosButton()->getOpacity() == 255; }, 15.f));
    game().tapNode(crane()->sosButton());
    ASSERT_TRUE(stepUntil([&] { return crane()->joystick()->getOpacity() == 255; }, 8.f));
  }
  void pressStick() { game().tapNode(crane()->joystick()); }
  // Both flags have to be clear: a hook that has stopped may still leave the crane busy.
  bool hookAtRest() { return !crane()->isHookMoving() && !crane()->isBusy(); }
  // One press for each load. The wait also accepts the drag phase, since the last load ends the
  // lifting and the crane may go straight on to it.
  void liftAll() {
    for (int i = 0; i < MiniCrane2::kLoadCount; ++i) {
      pressStick();
      ASSERT_TRUE(stepUntil([&] { return hookAtRest() || crane()->isDragPhase(); }, 10.f)) << "load " << i;
    }
    ASSERT_TRUE(stepUntil([&] { return crane()->isDragPhase(); }, 6.f));
    game().advance(1.2f);  // the last load walks to its place
  }
  // The first place free for a load, or null when the truck is full. Each drop fills a place, so
  // callers ask again before every drag.
  eng::Node* emptyPlace() {
    for (eng::Node* place : crane()->truckLoads())
      if (place->getTag() == 0) return place;
    return nullptr;
  }
};

// One "Right" line is expected for each load, while the ordered list checks the milestones from
// the arrival to the next vehicle.
TEST_F(MiniCrane2Test, ScriptedChildLiftsSixLoadsPutsThemBackAndReachesTheNextPuzzle) {
  open();
  ScriptedChild child;
  child.start();
  game().advance(90.f);
  const auto& logs = game().logs();
  const std::vector<std::string> lines = logs.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Right"), MiniCrane2::kLoadCount);
  EXPECT_TRUE(inOrder(logs.lines(), {"POLLOW _>", "PLAY BRAKE", "-DoneAction ACIDENT", "Click placed", "Right",
                                     ">>>>>>>>  VEHICLE: Submarine"}));
}

// Which seed draws which level is left open: seeds from 1 to 8 are tried until the set holds both
// names. The vehicle name kept in AudioManager must follow the level each time.
TEST_F(MiniCrane2Test, EachDrawOfTheLevelGivesItsOwnSceneAndLoads) {
  EXPECT_EQ(MiniCrane2::levelName(0), "MiniCrane3");
  EXPECT_EQ(MiniCrane2::levelName(1), "MiniCrane4");
  std::set<std::string> seen;
  for (long seed = 1; seed <= 8 && seen.size() < 2; ++seed) {
    open(seed);
    seen.insert(crane()->level());
    EXPECT_EQ(AudioManager::strVehicleChoose, crane()->level());
  }
  EXPECT_EQ(seen.size(), 2u);
}

// One second in, the truck is still arriving. The stage must stay 0 after this tap and become 1
// after the proper call, which shows that the early tap did not use up the button.
TEST_F(MiniCrane2Test, TheSOSButtonDoesNothingBeforeTheTruckHasStopped) {
  open();
  game().advance(1.f);
  game().tapNode(crane()->sosButton());
  game().advance(0.5f);
  EXPECT_EQ(crane()->stage(), 0);
  callTheCrane();
  EXPECT_EQ(crane()->stage(), 1);
}

TEST_F(MiniCrane2Test, PressesWhileTheHookTravelsStartNoSecondWinch) {
  open();
  callTheCrane();
  // Taken as a base, so that only loops started by the presses below count. Six presses follow and
  // may add just one.
  const int before = playsOf("Music/MiniCrane/MiniCraneLoop.mp3");
  pressStick();
  for (int i = 0; i < 5; ++i) {
    game().step();
    pressStick();
  }
  EXPECT_EQ(playsOf("Music/MiniCrane/MiniCraneLoop.mp3"), before + 1);
  ASSERT_TRUE(stepUntil([&] { return hookAtRest(); }, 10.f));
  EXPECT_EQ(winchLoopsPlaying(), 0);
  EXPECT_EQ(crane()->loadCount(), 1);
  EXPECT_EQ(crane()->placedLoads().size(), 1u);
}

// Clearing the tags empties the truck for the hook, so only the rope limit can turn it round.
// Afterwards the joystick must be enabled again, or the child would be stuck.
TEST_F(MiniCrane2Test, AHookThatMeetsNoLoadWindsBackEmpty) {
  open();
  callTheCrane();
  for (eng::Node* load : crane()->truckLoads()) load->setTag(0);  // nothing left to take
  pressStick();
  float longest = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        // The condition runs as the game steps, so it also records the longest rope on the way.
        longest = std::max(longest, crane()->ropeLength());
        return !crane()->isHookMoving();
      },
      20.f));
  // The rope grows in steps, so it may pass the limit by up to one step. The lower bound below
  // proves that the hook really went down, and 89 is its length when wound in.
  EXPECT_LE(longest, MiniCrane2::kRopeLimit + MiniCrane2::kLowerStep);
  EXPECT_GT(longest, 300.f);
  EXPECT_FLOAT_EQ(crane()->ropeLength(), 89.f);
  EXPECT_EQ(winchLoopsPlaying(), 0);
  EXPECT_EQ(crane()->loadCount(), 0);
  EXPECT_TRUE(crane()->placedLoads().empty());
  EXPECT_TRUE(crane()->joystick()->isEnabled());
  EXPECT_TRUE(game().logs().contains("the hook met no load"));
}

TEST_F(MiniCrane2Test, LoadsComeOffTopFirstAndEachIsTakenOnce) {
  open();
  callTheCrane();
  for (int i = 0; i < 3; ++i) {
    pressStick();
    ASSERT_TRUE(stepUntil([&] { return hookAtRest(); }, 10.f));
  }
  const auto& loads = crane()->truckLoads();
  // The list runs from the top load down: after three lifts, places 0 to 2 are empty and place 3
  // onwards still hold their loads.
  for (int i = 0; i < MiniCrane2::kLoadCount; ++i) EXPECT_EQ(loads[i]->getTag(), i < 3 ? 0 : 1) << i;
  EXPECT_EQ(crane()->loadCount(), 3);
}

TEST_F(MiniCrane2Test, ALoadLetGoAwayFromTheTruckGoesBackAndAnyEmptyPlaceTakesIt) {
  open();
  callTheCrane();
  liftAll();
  EXPECT_FALSE(crane()->joystick()->isVisible());
  eng::Sprite* load = crane()->placedLoads().front();
  const eng::Vec2 home = load->getPosition();
  // A drop 150 above its own spot is not on the truck, so the load must return to exactly where it
  // stood.
  game().dragNode(load, harness::Harness::centreOf(load) + eng::Vec2{0, 150});
  EXPECT_EQ(load->getPosition(), home);
  EXPECT_TRUE(load->isVisible());
  // The last place on the truck, not the load's own.
  eng::Node* place = crane()->truckLoads().back();
  game().dragNode(load, harness::Harness::centreOf(place), 20);
  EXPECT_FALSE(load->isVisible());
  int filled = 0;
  // Tags are 0 or 1, so their sum is the number of filled places.
  for (eng::Node* truckLoad : crane()->truckLoads()) filled += truckLoad->getTag();
  EXPECT_EQ(filled, 1);
  // The count starts over for the drag phase: it is 1 after one drop, although it counted the
  // lifts before.
  EXPECT_EQ(crane()->loadCount(), 1);
}

TEST_F(MiniCrane2Test, TheHomeButtonLeavesEvenAsTheEndLayerIsDue) {
  open();
  callTheCrane();
  liftAll();
  for (eng::Sprite* load : crane()->placedLoads()) game().dragNode(load, harness::Harness::centreOf(emptyPlace()), 20);
  ASSERT_TRUE(crane()->isWon());
  // Shortly before the end layer would show. Leaving now must also keep that layer from appearing
  // in the next scene, hence the check for its button.
  game().advance(1.9f);
  game().tapNode("buttonHome");
  ASSERT_TRUE(game().finishTransition());
  EXPECT_EQ(crane(), nullptr);
  EXPECT_EQ(game().runningScene()->findChildRecursive("btnNext"), nullptr);
}

class MiniCrane2LayoutTest : public MiniCrane2Test, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Visits the states in the order of play, because each is reached only through the one before. The
// joystick is missing from the list while the hook is down, and the loads become targets only once
// they are on the ground.
TEST_P(MiniCrane2LayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  open();
  expectLayout("arriving", {"buttonHome"});
  ASSERT_TRUE(stepUntil([&] { return crane()->sosButton()->getOpacity() == 255; }, 15.f));
  expectLayout("sos", {"btnSOS", "buttonHome"});
  game().tapNode(crane()->sosButton());
  ASSERT_TRUE(stepUntil([&] { return crane()->joystick()->getOpacity() == 255; }, 8.f));
  expectLayout("crane in place", {"joystick", "buttonHome"});
  pressStick();
  game().advance(0.3f);
  expectLayout("hook down", {"buttonHome"});
  // The hook is already on its way for the first load, so the first press in here changes nothing
  // and its wait ends with that load. The remaining presses lift the others.
  liftAll();
  expectLayout("loads on the ground", {"placed", "buttonHome"});
  for (eng::Sprite* load : crane()->placedLoads()) game().dragNode(load, harness::Harness::centreOf(emptyPlace()), 20);
  game().advance(4.f);
  ASSERT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  expectEndLayerLayout();
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniCrane2LayoutTest,
                         ::testing::ValuesIn(kCraneScreens));

}  // namespace
