#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/construction/CraneFixture.h"
#include "game/games/construction/MiniCrane.h"
#include "game/puzzle/ScriptedChild.h"

namespace {

class MiniCraneTest : public CraneFixture {
 protected:
  MiniCrane* crane() { return layer<MiniCrane>(); }

  void open(eng::RefPtr<eng::Scene> scene) {
    game().runScene(scene);
    game().step();
    ASSERT_NE(crane(), nullptr);
  }
  void callTheCrane() {
    ASSERT_TRUE(stepUntil([&] { return crane()->sosButton()->getOpacity() == 255; }, 15.f));
    game().tapNode(crane()->sosButton());
    ASSERT_TRUE(stepUntil([&] { return crane()->joystick()->getOpacity() == 255; }, 8.f));
  }
  eng::Vec2 stick() { return harness::Harness::centreOf(crane()->joystick()); }
  // Holds the joystick down until the car is on the hook.
  void lowerOntoTheCar() {
    game().touchDown(stick());
    ASSERT_TRUE(stepUntil([&] { return crane()->stage() == MiniCrane::Lifting; }, 10.f));
  }
  // The levels a scripted child plays, in order, until the end layer is up.
  std::vector<std::string> playThrough() {
    ScriptedChild child;
    child.start();
    std::vector<std::string> levels;
    for (float t = 0; t < 120.f && !game().runningScene()->findChildRecursive("btnNext"); t += game().frameTime()) {
      if (crane() && (levels.empty() || levels.back() != crane()->level())) levels.push_back(crane()->level());
      game().step();
    }
    child.stop();
    return levels;
  }
};

TEST_F(MiniCraneTest, TheLevelsComeInTheirOrderAndWrap) {
  EXPECT_STREQ(MiniCrane::levelOfMode(0).name, "MiniCrane");
  EXPECT_EQ(MiniCrane::levelOfMode(0).nextMode, 1);
  EXPECT_STREQ(MiniCrane::levelOfMode(1).name, "MiniCrane1");
  EXPECT_EQ(MiniCrane::levelOfMode(1).nextMode, 2);
  EXPECT_STREQ(MiniCrane::levelOfMode(2).name, "MiniCrane2");
  EXPECT_EQ(MiniCrane::levelOfMode(2).nextMode, 0);
  AudioManager::iMiniCraneMode = 2;
  open(MiniCrane::createScene());
  EXPECT_EQ(crane()->level(), "MiniCrane2");
  EXPECT_EQ(AudioManager::iMiniCraneMode, 0);
}

// The counter is put back when the end layer shows, so a second play in the
// same run has all three levels again.
TEST_F(MiniCraneTest, TwoFullPlaysInOneRunHaveThreeLevelsEach) {
  const std::vector<std::string> all = {"MiniCrane", "MiniCrane2", "MiniCrane1"};
  open(MiniCrane::createSceneFromPuzzle());
  EXPECT_EQ(playThrough(), all);
  EXPECT_EQ(AudioManager::iMiniCraneMode, 0);
  open(MiniCrane::createScene());
  EXPECT_EQ(playThrough(), all);
}

TEST_F(MiniCraneTest, EnteringFromThePuzzleStartsAtTheFirstLevel) {
  AudioManager::iMiniCraneMode = 1;
  open(MiniCrane::createSceneFromPuzzle());
  EXPECT_EQ(crane()->level(), "MiniCrane");
}

// A release right after the hook took the car neither hooks it again nor
// plays the chime again, and the joystick stays ready for the lift.
TEST_F(MiniCraneTest, LettingGoRightAfterHookingChangesNothing) {
  AudioManager::iMiniCraneMode = 0;
  open(MiniCrane::createScene());
  callTheCrane();
  lowerOntoTheCar();
  const float hooked = crane()->ropeLength();
  EXPECT_EQ(playsOf("Music/Right.mp3"), 1);
  game().touchUp(stick());
  game().advance(0.5f);
  EXPECT_EQ(playsOf("Music/Right.mp3"), 1);
  EXPECT_FLOAT_EQ(crane()->ropeLength(), hooked);
  EXPECT_TRUE(crane()->joystick()->isEnabled());
  EXPECT_EQ(winchLoopsPlaying(), 0);
}

// Let go half way up, the car sinks back to where it was hooked; the
// joystick answers again only once it rests there, and lifts it again.
TEST_F(MiniCraneTest, ACarLetGoOnTheWayUpSinksBackAndTheJoystickWaitsForIt) {
  AudioManager::iMiniCraneMode = 0;
  open(MiniCrane::createScene());
  callTheCrane();
  lowerOntoTheCar();
  const float hooked = crane()->ropeLength();
  game().touchUp(stick());
  game().step();
  game().touchDown(stick());
  game().advance(0.6f);
  ASSERT_LT(crane()->ropeLength(), hooked - 50.f);
  game().touchUp(stick());
  game().step();
  EXPECT_FALSE(crane()->joystick()->isEnabled());
  ASSERT_TRUE(stepUntil([&] { return crane()->joystick()->isEnabled(); }, 5.f));
  EXPECT_FLOAT_EQ(crane()->ropeLength(), hooked);
  EXPECT_EQ(crane()->stage(), MiniCrane::Lifting);
  EXPECT_EQ(playsOf("Music/Right.mp3"), 1);
  game().touchDown(stick());
  ASSERT_TRUE(stepUntil([&] { return crane()->stage() == MiniCrane::Done; }, 10.f));
  game().touchUp(stick());
  EXPECT_EQ(winchLoopsPlaying(), 0);
}

TEST_F(MiniCraneTest, TheHomeButtonWinsOverTheNextLevel) {
  AudioManager::iMiniCraneMode = 0;
  open(MiniCrane::createScene());
  callTheCrane();
  lowerOntoTheCar();
  game().touchUp(stick());
  game().step();
  game().touchDown(stick());
  ASSERT_TRUE(stepUntil([&] { return crane()->stage() == MiniCrane::Done; }, 10.f));
  game().touchUp(stick());
  game().advance(4.9f);  // the level changes 5 s after the win
  ASSERT_TRUE(game().tapNode("buttonHome"));
  game().advance(3.f);
  EXPECT_EQ(crane(), nullptr);
  EXPECT_FALSE(game().logs().contains("MiniCrane: level MiniCrane2"));
  EXPECT_EQ(AudioManager::iMiniCraneMode, 1);
}

class MiniCraneLayoutTest : public MiniCraneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MiniCraneLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  AudioManager::iMiniCraneMode = 1;  // the last level, so the end layer follows
  open(MiniCrane::createScene());
  expectLayout("crash", {"buttonHome"});
  ASSERT_TRUE(stepUntil([&] { return crane()->sosButton()->getOpacity() == 255; }, 15.f));
  expectLayout("sos", {"btnSOS", "buttonHome"});
  game().tapNode(crane()->sosButton());
  ASSERT_TRUE(stepUntil([&] { return crane()->joystick()->getOpacity() == 255; }, 8.f));
  expectLayout("crane in place", {"joystick", "buttonHome"});
  lowerOntoTheCar();
  game().touchUp(stick());
  game().step();
  expectLayout("car on the hook", {"joystick", "buttonHome"});
  game().touchDown(stick());
  ASSERT_TRUE(stepUntil([&] { return crane()->stage() == MiniCrane::Done; }, 10.f));
  game().touchUp(stick());
  expectLayout("car rescued", {"buttonHome"});
  game().advance(9.f);
  ASSERT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  expectEndLayerLayout();
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniCraneLayoutTest,
                         ::testing::ValuesIn(kCraneScreens));

}  // namespace
