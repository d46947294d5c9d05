#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "game/audio/AudioManager.h"
#include "game/construction/ConstructionChecks.h"
#include "game/construction/RoadRollerFixture.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/ExpectLayout.h"
#include "harness/LayoutCheck.h"

namespace {

using RoadRollerTest = RoadRollerFixture;

using construction_checks::inOrder;
using construction_checks::playsOf;

bool wasStopped(eng::RecordingAudioBackend& audio, int id) {
  for (const auto& call : audio.calls())
    if (call.kind == eng::RecordingAudioBackend::Call::Kind::Stop && call.audioId == id) return true;
  return false;
}

bool shows(const eng::Sprite* sprite, const std::string& picture) {
  return sprite->getTexture() && sprite->getTexture() == eng::TextureCache::getInstance()->addImage(picture);
}

int lastPlayOf(eng::RecordingAudioBackend& audio, const std::string& file) {
  int id = -1;
  for (const auto& call : audio.plays())
    if (call.file == file) id = call.audioId;
  return id;
}

TEST_F(RoadRollerTest, ScriptedChildBuildsTheThreeLayersAndReachesTheEndLayer) {
  AudioManager::strVehicleChoose = "RoadRoller";
  openRoadRoller();
  ScriptedChild child;
  child.start();
  ASSERT_TRUE(waitUntil([&] { return game().runningScene()->findChildRecursive("btnNext") != nullptr; }, 240.f));
  EXPECT_EQ(roller()->stars().size(), 3u);
  // Each earth and stone pour dropped one obstacle on its lane, the asphalt
  // pours none, and every one was broken.
  for (int lane = 0; lane < RoadRoller::kLaneCount; ++lane) {
    int broken = 0, whole = 0;
    for (const auto& item : roller()->pouredBar(lane)->getChildren()) {
      broken += item->getName() == RoadRoller::kBrokenObstacleName;
      whole += item->getName() == RoadRoller::kObstacleName;
    }
    EXPECT_EQ(broken, 2) << "lane " << lane;
    EXPECT_EQ(whole, 0) << "lane " << lane;
  }
  EXPECT_EQ(playsOf(audio(), "Music/click.mp3"), 6);
  game().advance(10.f);
  const auto& logs = game().logs();
  EXPECT_TRUE(inOrder(logs.lines(), {"TURN 1", "unLoad", "TURN 4", "CLICK", "CLICKED", "TURN 7", "TURN 13",
                                     "WIN", "TURN 19", ">>>>>>>>  VEHICLE: MiniCrane"}));
  EXPECT_FALSE(logs.contains("TURN 20"));
}

// Plays the earth layer by hand: pours, rolls, obstacles, the first star.
TEST_F(RoadRollerTest, EarthLayerPoursThenRollsEachLaneAndBringsAStar) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));
  for (int lane = 0; lane < RoadRoller::kLaneCount; ++lane) {
    EXPECT_FLOAT_EQ(roller()->pouredBar(lane)->getPercent(), 100.f) << lane;
    ASSERT_NE(obstacleOfLane(lane), nullptr) << lane;
    EXPECT_EQ(obstacleOfLane(lane)->getTag(), lane);
  }
  EXPECT_EQ(roller()->obstacles().size(), 3u);
  for (int lane = 0; lane < RoadRoller::kLaneCount; ++lane) {
    ASSERT_TRUE(waitForRoll(4 + lane));
    ASSERT_EQ(roller()->rollLane(), lane);
    rollLane();
    EXPECT_FLOAT_EQ(roller()->rolledBar(lane)->getPercent(), 100.f) << lane;
  }
  ASSERT_TRUE(waitUntil([&] { return roller()->turn() >= 7; }));
  EXPECT_EQ(roller()->stars().size(), 1u);
  // The stone layer starts with its own obstacles.
  ASSERT_TRUE(waitUntil([&] { return !roller()->obstacles().empty(); }));
  EXPECT_TRUE(shows(roller()->obstacles().front(), "SmallGame/RoadRoller/Item/da1.png"));
}

// A stone pour drops no obstacle of earth: each obstacle shows the
// picture of its layer, and the tap count breaks it at the ninth tap.
TEST_F(RoadRollerTest, NineTapsBreakAnObstacleThroughItsThreePictures) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));
  eng::Sprite* item = obstacleOfLane(0);
  ASSERT_NE(item, nullptr);
  const int hits = playsOf(audio(), "Music/RoadRoller/hitStone.mp3");
  const std::vector<std::pair<int, std::string>> pictures = {
      {2, "Item/dat1.png"}, {3, "Item/dat2.png"}, {5, "Item/dat2.png"}, {6, "Item/dat3.png"}, {8, "Item/dat3.png"}};
  int tapped = 0;
  for (const auto& [taps, picture] : pictures) {
    tapObstacle(item, taps - tapped);
    tapped = taps;
    EXPECT_TRUE(shows(item, "SmallGame/RoadRoller/" + picture)) << taps << " taps";
    EXPECT_TRUE(item->isVisible());
  }
  tapObstacle(item, 1);
  EXPECT_FALSE(item->isVisible());
  EXPECT_EQ(item->getName(), RoadRoller::kBrokenObstacleName);
  EXPECT_EQ(roller()->tapCount(0), RoadRoller::kTapsToBreak);
  EXPECT_EQ(playsOf(audio(), "Music/RoadRoller/hitStone.mp3"), hits + RoadRoller::kTapsToBreak);
  // A hidden obstacle takes no taps: its count stays.
  tapObstacle(item, 4);
  EXPECT_EQ(roller()->tapCount(0), RoadRoller::kTapsToBreak);
}

// The roller stops at the obstacle of its own lane only, even where another
// lane's obstacle reaches over its path in the picture.
TEST_F(RoadRollerTest, RollerStopsOnlyAtTheObstacleOfItsOwnLane) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));  // lane 1, above lane 2 in the picture
  eng::Sprite* own = obstacleOfLane(0);
  eng::Sprite* other = obstacleOfLane(1);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  // Lane 2's obstacle just ahead of the roller, reaching up into lane 1;
  // lane 1's far along.
  const float width = roller()->pouredBar(1)->getContentSize().width;
  other->setPositionX(width * 0.3f);
  own->setPositionX(width * 0.9f);
  ASSERT_TRUE(holdUntilStopped());
  EXPECT_EQ(roller()->blockingObstacle(), own);
  EXPECT_GT(roller()->rolledBar(0)->getPercent(), 60.f);
}

TEST_F(RoadRollerTest, ReleasingStopsTheRollerAndTheNextPressGoesOn) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));
  holdDrive();
  game().advance(0.5f);
  releaseDrive();
  game().step();
  const float fill = roller()->rolledBar(0)->getPercent();
  EXPECT_GT(fill, 5.f);
  EXPECT_FALSE(roller()->isRolling());
  EXPECT_TRUE(wasStopped(audio(), lastPlayOf(audio(), "Music/RoadRoller/RoadRollerLoop.mp3")));
  game().advance(1.f);
  EXPECT_FLOAT_EQ(roller()->rolledBar(0)->getPercent(), fill);
  holdDrive();
  game().advance(0.2f);
  EXPECT_GT(roller()->rolledBar(0)->getPercent(), fill);
  releaseDrive();
  game().step();
  // The engine loops while the roller rolls, one loop at a time.
  int loops = 0;
  for (const auto& play : audio().plays()) {
    if (play.file != "Music/RoadRoller/RoadRollerLoop.mp3") continue;
    ++loops;
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(wasStopped(audio(), play.audioId));
  }
  EXPECT_EQ(loops, 2);
}

// A finger that slides off the drive button and lifts, and a finger on the
// button when the roller reaches an obstacle, both end the hold.
TEST_F(RoadRollerTest, AHeldDriveButtonThatIsCancelledLetsGo) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));
  holdDrive();
  game().advance(0.3f);
  game().touchMove(driveButtonCentre() + eng::Vec2{-400, 200}, kDriveFinger);
  game().touchUp(driveButtonCentre() + eng::Vec2{-400, 200}, kDriveFinger);
  game().step();
  EXPECT_FALSE(roller()->isDriveHeld());
  EXPECT_FALSE(roller()->isRolling());
  const float fill = roller()->rolledBar(0)->getPercent();
  game().advance(0.5f);
  EXPECT_FLOAT_EQ(roller()->rolledBar(0)->getPercent(), fill);

  holdDrive();
  ASSERT_TRUE(waitUntil([&] { return roller()->isRollerPaused(); }));
  EXPECT_FALSE(roller()->driveButton()->isEnabled());
  EXPECT_FALSE(roller()->isDriveHeld());
  EXPECT_FALSE(roller()->isRolling());
  EXPECT_TRUE(wasStopped(audio(), lastPlayOf(audio(), "Music/RoadRoller/RoadRollerLoop.mp3")));
  releaseDrive();
  // Only the ninth tap gives the button back.
  tapObstacle(roller()->blockingObstacle(), RoadRoller::kTapsToBreak - 1);
  EXPECT_FALSE(roller()->driveButton()->isEnabled());
  EXPECT_LT(roller()->driveButton()->getOpacity(), 255);  // it shows that it waits
  tapObstacle(roller()->blockingObstacle(), 1);
  EXPECT_TRUE(roller()->driveButton()->isEnabled());
  EXPECT_EQ(roller()->driveButton()->getOpacity(), 255);
  EXPECT_FALSE(roller()->isRollerPaused());
}

// Breaking an obstacle the roller does not stand at gives no drive button
// back: while a rolled lane's roller drives away, a press would roll the
// full lane a second time and skip a step.
TEST_F(RoadRollerTest, BreakingAnotherObstacleLeavesTheDriveButtonAlone) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));
  rollLane();
  ASSERT_TRUE(waitUntil([&] { return !roller()->driveButton()->isEnabled(); }));
  tapObstacle(obstacleOfLane(2), RoadRoller::kTapsToBreak);
  EXPECT_FALSE(obstacleOfLane(2)->isVisible());
  EXPECT_FALSE(roller()->driveButton()->isEnabled());
  ASSERT_TRUE(waitForRoll(5));
  EXPECT_FLOAT_EQ(roller()->rolledBar(1)->getPercent(), 0.f);
}

// Every wheel turns once in 1.5 s whenever it turns, however many pours and
// presses have asked it to.
TEST_F(RoadRollerTest, RollerWheelsKeepOneSpeedThroughPoursAndPresses) {
  openRoadRoller();
  ASSERT_TRUE(waitForRoll(4));  // three pours have set the wheels turning
  const float expected = 360.f / RoadRoller::kWheelTurnSeconds * 0.5f;
  auto turnedIn = [&](const char* name, float seconds) {
    eng::Node* wheel = roller()->roller()->getChildByName(name);
    const float before = wheel->getRotation();
    game().advance(seconds);
    return wheel->getRotation() - before;
  };
  for (const char* name : {"Banh1", "Banh2"}) EXPECT_NEAR(turnedIn(name, 0.5f), expected, 2.f) << name;
  holdDrive();
  game().step();
  for (const char* name : {"Banh1", "Banh2"}) EXPECT_NEAR(turnedIn(name, 0.5f), expected, 2.f) << name;
  releaseDrive();
  game().step();
  for (const char* name : {"Banh1", "Banh2"}) EXPECT_NEAR(turnedIn(name, 0.5f), 0.f, 0.01f) << name;
}

// Every state of the game on a tall phone, the design screen, two wide
// phones and a tablet.
class RoadRollerLayoutTest : public RoadRollerFixture,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }
};

TEST_P(RoadRollerLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  openRoadRoller();
  EXPECT_EQ(harness::checkCoversScreen(game().find("Root_Node/Bg")), "");
  expectLayout("pouring", {"buttonHome"});
  for (int turn = 4; turn <= 6; ++turn) {
    ASSERT_TRUE(waitForRoll(turn));
    expectLayout("rolling lane " + std::to_string(turn - 3), {"buttonHome", "btnPlay", "spItem"});
    holdDrive();
    ASSERT_TRUE(waitUntil([&] { return !roller()->isRolling(); }));
    releaseDrive();
    if (eng::Sprite* blocking = roller()->blockingObstacle()) {
      expectLayout("at an obstacle", {"buttonHome", "spItem"});
      tapObstacle(blocking, RoadRoller::kTapsToBreak);
    }
    rollLane();
  }
  ASSERT_TRUE(waitForRoll(10));
  expectLayout("rolling stone", {"buttonHome", "btnPlay", "spItem"});
  ScriptedChild child;
  child.start();
  ASSERT_TRUE(waitUntil([&] { return roller()->turn() >= 16 && roller()->canDrive(); }, 120.f));
  expectLayout("rolling asphalt", {"buttonHome", "btnPlay"});
  ASSERT_TRUE(waitUntil([&] { return game().runningScene()->findChildRecursive("btnNext") != nullptr; }, 120.f));
  child.stop();
  game().advance(2.f);
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

INSTANTIATE_TEST_SUITE_P(Screens, RoadRollerLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(1334, 750),
                                           std::make_pair(2340, 1080), std::make_pair(2520, 1080),
                                           std::make_pair(2048, 1536)));

}  // namespace
