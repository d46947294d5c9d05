// The submarine game's rules on its packaged content: the maps taking
// turns, steering by gravity, the boxes and their quiz, the light and the
// end; and the states that used to get stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/ScriptedChild.h"
#include "game/transport/SubmarineFixture.h"

namespace {

using SubmarineTest = SubmarineFixture;

// Drives the submarine game by touches, direct placement and counted frames, and judges it by box
// tags, gravity, log lines and recorded sounds. The path through a quiz is shared: the submarine
// is put on a closed box, one frame marks the box as asked, the next brings the quiz out, and an
// answer settles the box, brings the controls back and raises the count until the third ends the
// game. Helpers that tap pictures need the quiz to have finished sliding in, so they follow a wait
// of 0.6 s. Order in the log is checked by matching fragments one after another, with other lines
// allowed between them and one line matching at most one fragment.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
  return next == fragments.size();
}

struct ModeCase {
  const char* name;
  int stored;  // below -99: no key at all
  Submarine::Map map;
  int storedAfter;
};

class SubmarineModeTest : public SubmarineFixture, public testing::WithParamInterface<ModeCase> {};

TEST_P(SubmarineModeTest, StoredModePicksTheMapAndStoresTheOther) {
  openSubmarine(GetParam().stored);
  EXPECT_EQ(sub()->map(), GetParam().map);
  // The fallback of -1 is no valid mode, so a key that was never written shows up as a failure.
  EXPECT_EQ(settings().getInt(Submarine::kModeKey, -1), GetParam().storedAfter);
  EXPECT_TRUE(game().logs().contains("AudioManager::randomModeSub: " + std::to_string(GetParam().storedAfter)));
  const bool first = GetParam().map == Submarine::Map::First;
  EXPECT_EQ(sub()->scrollLimit(), first ? 1334 : 2655);
  EXPECT_EQ(sub()->fishEdge(), first ? 2870 : 4200);
  EXPECT_EQ(sub()->sceneRoot()->getTag(), Submarine::kRootTag);
  for (int i = 0; i < Submarine::kBoxCount; ++i) EXPECT_EQ(box(i)->getTag(), Submarine::kBoxClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SubmarineModeTest,
    testing::Values(ModeCase{"noKey", -100, Submarine::Map::First, 1}, ModeCase{"zero", 0, Submarine::Map::First, 1},
                    ModeCase{"one", 1, Submarine::Map::Second, 0},
                    // The game never stores these; they play the first map
                    // instead of building nothing.
                    ModeCase{"two", 2, Submarine::Map::First, 1}, ModeCase{"negative", -7, Submarine::Map::First, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubmarineTest, AfterTheFirstStartDefaultsTheSecondMapComesFirstThenTheyTakeTurns) {
  game().runScene(ChooseScene::createScene());
  game().step();
  // The chooser screen has stored 1 by now, which stands for the second map.
  ASSERT_EQ(settings().getInt(Submarine::kModeKey, -1), 1);
  const Submarine::Map expected[] = {Submarine::Map::Second, Submarine::Map::First, Submarine::Map::Second};
  for (Submarine::Map map : expected) {
    // With -100 the helper leaves the key alone, so the value stored by the previous opening
    // decides: 1 plays the second map and stores 0, 0 plays the first and stores 1, and 1 plays
    // the second again.
    openSubmarine(-100);
    EXPECT_EQ(sub()->map(), map);
  }
}

struct PullCase {
  const char* name;
  int x, y;
  eng::Vec2 gravity;
  bool facingLeft;  // after starting to face right
};

class SubmarinePullTest : public SubmarineFixture, public testing::WithParamInterface<PullCase> {};

TEST_P(SubmarinePullTest, PullIsCutAndTurnsPastTheBand) {
  openSubmarine();
  // A known facing is needed first, because a pull inside the band leaves the facing as it was.
  sub()->turnRight();
  sub()->setGravityAuto(GetParam().x, GetParam().y);
  EXPECT_EQ(sub()->gravity(), GetParam().gravity);
  EXPECT_EQ(sub()->isFacingLeft(), GetParam().facingLeft);
}

// The cut is at 50 to the left, right and top: 200 becomes 50, -200 becomes -50 and 400 upward
// becomes 50, while -300 downward passes whole. A sideways pull of -10 is still inside the band
// and keeps the facing; -11 turns the submarine.
INSTANTIATE_TEST_SUITE_P(
    Pulls, SubmarinePullTest,
    testing::Values(PullCase{"farRight", 200, 10, {50, 10}, false}, PullCase{"farLeft", -200, 0, {-50, 0}, true},
                    PullCase{"farAbove", 0, 400, {0, 50}, false}, PullCase{"farBelowIsNotCut", 0, -300, {0, -300}, false},
                    PullCase{"insideTheBandKeepsFacing", -10, 20, {-10, 20}, false},
                    PullCase{"justPastTheBand", -11, 0, {-11, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubmarineTest, JoystickPullsAndLettingGoSinksKeepingTheFacing) {
  openSubmarine();
  EXPECT_EQ(sub()->gravity(), eng::Vec2{});  // resting until the stick is first touched
  holdStick({-80, 30});
  // The stick's -80 is cut to -50, while 30 is under the limit and passes unchanged.
  EXPECT_EQ(sub()->gravity(), (eng::Vec2{-50, 30}));
  EXPECT_TRUE(sub()->isFacingLeft());
  EXPECT_TRUE(sub()->submarine()->isFlippedX());
  game().advance(1.f);
  releaseStick({-80, 30});
  EXPECT_EQ(sub()->gravity(), Submarine::kReleasedGravity);
  EXPECT_TRUE(sub()->isFacingLeft());
  EXPECT_TRUE(game().logs().contains("Joy Began"));
}

TEST_F(SubmarineTest, DriftFadesAfterTheStickIsLetGo) {
  openSubmarine();
  holdStick({120, 0});
  game().advance(3.f);
  releaseStick({120, 0});
  const float atRelease = sub()->submarineBody()->getVelocity().x;
  // Makes sure there was real speed to lose; halving a value near zero would prove nothing.
  ASSERT_GT(atRelease, 40.f);
  game().advance(4.f);
  EXPECT_LT(std::abs(sub()->submarineBody()->getVelocity().x), atRelease * 0.5f);
}

TEST_F(SubmarineTest, FacingMirrorsThePropellerBubblesAndLight) {
  openSubmarine();
  eng::Node* propeller = sub()->submarine()->getChildByName("spFrame");
  const float width = sub()->submarine()->getContentSize().width;
  sub()->turnLeft();
  const float leftX = propeller->getPositionX();
  const float lightLeft = sub()->light()->getPositionX();
  sub()->turnRight();
  // Turning mirrors a child about the middle of the hull: a part at x moves to width - x.
  EXPECT_FLOAT_EQ(propeller->getPositionX(), width - leftX);
  EXPECT_FLOAT_EQ(sub()->light()->getPositionX(), width - lightLeft);
  EXPECT_GT(sub()->light()->getRotation(), 0.f);
  // Mirroring again without looking at the current facing would send the propeller back to leftX.
  sub()->turnRight();  // twice changes nothing
  EXPECT_FLOAT_EQ(propeller->getPositionX(), width - leftX);
}

TEST_F(SubmarineTest, ViewFollowsAlongTheSeaButNeverUpOrDown) {
  openSubmarine();
  game().advance(0.5f);
  EXPECT_EQ(sub()->world()->getPositionY(), 0.f);
  EXPECT_EQ(sub()->world()->getPositionX(), 0.f);  // the start is at the left end
  sub()->submarine()->setPosition({2600, 650});
  game().advance(0.2f);
  EXPECT_EQ(sub()->world()->getPositionY(), 0.f);
  // The view stops at the scroll limit, 1334 on this map, although the submarine is close to the
  // right end.
  EXPECT_EQ(sub()->world()->getPositionX(), -static_cast<float>(sub()->scrollLimit()));
}

TEST_F(SubmarineTest, TouchingAClosedBoxAsksItsQuiz) {
  openSubmarine();
  driveOnto(box(1));
  game().step();
  EXPECT_EQ(game().logs().count("CHAM KHO BAU"), 1);
  // The first frame only marks the box and plays its sound; the quiz is out a frame later.
  EXPECT_EQ(box(1)->getTag(), Submarine::kBoxAsked);
  EXPECT_EQ(playsOf("Music/Submarine/touchBox.mp3"), 1);
  game().step();
  ASSERT_TRUE(sub()->isQuizOut());
  EXPECT_FALSE(sub()->ui()->isVisible());
  game().advance(0.6f);
  const float w = eng::Director::getInstance()->getVisibleSize().width;
  EXPECT_NEAR(sub()->questionPanel()->getPositionX(), w / 2, 1.f);
  // The first picture repeats one of the other four.
  const auto& answers = sub()->answers();
  ASSERT_EQ(answers.size(), 5u);
  int same = 0;
  for (size_t i = 1; i < answers.size(); ++i) {
    // The four lower pictures carry the tags 1 to 4, so the first one's tag can match at most one
    // of them.
    EXPECT_EQ(answers[i]->getTag(), static_cast<int>(i));
    same += answers[i]->getTag() == answers[0]->getTag();
  }
  EXPECT_EQ(same, 1);
}

TEST_F(SubmarineTest, RightAnswerOpensTheBoxWrongAnswerFadesIt) {
  openSubmarine();
  openQuizAt(0);
  answerRight();
  EXPECT_FALSE(sub()->isQuizOut());
  EXPECT_TRUE(sub()->ui()->isVisible());
  // Already past the left edge when the tap returns, with no wait for a slide.
  EXPECT_LT(sub()->questionPanel()->getPositionX(), 0.f);
  EXPECT_EQ(box(0)->getTag(), Submarine::kBoxAnswered);
  // One right answer writes this line three times.
  EXPECT_EQ(game().logs().count("Mo KHO BAU DUNG"), 3);
  EXPECT_EQ(playsOf("Music/Right.mp3"), 1);
  game().advance(0.5f);
  ASSERT_NE(box(0)->getTexture(), nullptr);
  EXPECT_EQ(box(0)->getTexture()->getName(), "SmallGame/Submarine/Mode1/box2.png");
  EXPECT_EQ(sub()->answerCount(), 1);

  openQuizAt(2);
  answerWrong();
  EXPECT_EQ(box(2)->getTag(), Submarine::kBoxAnswered);
  EXPECT_EQ(game().logs().count("Mo KHO BAU SAI"), 3);
  // Still the one play from the first box: a wrong answer has no such sound.
  EXPECT_EQ(playsOf("Music/Right.mp3"), 1);
  game().advance(2.2f);
  EXPECT_EQ(box(2)->getOpacity(), 0);
  // An answered box asks nothing again.
  driveOnto(box(2));
  game().advance(0.2f);
  EXPECT_FALSE(sub()->isQuizOut());
  // Two quizzes were asked, for boxes 0 and 2; touching box 2 again added none.
  EXPECT_EQ(game().logs().count("CHAM KHO BAU"), 2);
}

TEST_F(SubmarineTest, FirstPictureItselfIsARightAnswer) {
  openSubmarine();
  openQuizAt(0);
  // Taps the picture that sets the question, where answerRight goes to its match among the others.
  game().tap(centre(sub()->answers()[0]));
  EXPECT_EQ(game().logs().count("Mo KHO BAU DUNG"), 3);
}

TEST_F(SubmarineTest, ThirdAnswerRightOrWrongEndsTwoSecondsLater) {
  openSubmarine();
  for (int i = 0; i < 3; ++i) {
    openQuizAt(i);
    // One wrong answer in the middle shows that the end counts answers, not opened boxes.
    if (i == 1)
      answerWrong();
    else
      answerRight();
  }
  // The win is set at once and the controls stay hidden; the end layer alone is delayed, so 1.8 s
  // is too soon and 2.2 s is enough.
  EXPECT_TRUE(sub()->isWon());
  EXPECT_FALSE(sub()->ui()->isVisible());
  game().advance(1.8f);
  EXPECT_FALSE(endLayerShown());
  game().advance(0.4f);
  EXPECT_TRUE(endLayerShown());
}

// Was stuck: a second box met while the quiz was out slid the quiz off
// the screen with the controls hidden.
TEST_F(SubmarineTest, WhileAQuizIsOutNoBoxIsTestedAndTheSubmarineHoldsStill) {
  openSubmarine();
  openQuizAt(0);
  // A pull that would move the submarine within the next second if it were not held.
  sub()->setGravity(40, -40);
  const eng::Vec2 held = sub()->submarine()->getPosition();
  game().advance(1.f);
  EXPECT_EQ(sub()->submarine()->getPosition(), held);
  driveOnto(box(1));
  game().advance(1.f);
  // Placed on the box for a full second, yet the box stays closed and can still ask its own quiz
  // later.
  EXPECT_EQ(box(1)->getTag(), Submarine::kBoxClosed);
  EXPECT_EQ(game().logs().count("CHAM KHO BAU"), 1);
  const float w = eng::Director::getInstance()->getVisibleSize().width;
  EXPECT_NEAR(sub()->questionPanel()->getPositionX(), w / 2, 1.f);
  answerRight();
  EXPECT_EQ(box(0)->getTag(), Submarine::kBoxAnswered);
  // Still over the second box: its own quiz comes next.
  game().advance(0.1f);
  EXPECT_EQ(box(1)->getTag(), Submarine::kBoxAsked);
  EXPECT_TRUE(sub()->isQuizOut());
}

// Was stuck: two boxes met in one frame were settled by one answer but
// counted once, so the count never reached three.
TEST_F(SubmarineTest, TwoBoxesMetTogetherGetAQuizEachAndTheGameEnds) {
  openSubmarine();
  // Puts both boxes in one place, so the same frame finds the submarine touching the two of them.
  box(1)->setPosition(box(0)->getPosition());
  driveOnto(box(0));
  game().step();
  game().step();
  EXPECT_EQ(game().logs().count("CHAM KHO BAU"), 1);
  // The second box must stay closed: marked as asked now, it could not get a quiz of its own.
  EXPECT_EQ(box(1)->getTag(), Submarine::kBoxClosed);
  game().advance(0.6f);
  answerRight();
  // Long enough for the second box to be met and its quiz to slide in without moving the
  // submarine.
  game().advance(0.7f);
  ASSERT_TRUE(sub()->isQuizOut());
  answerWrong();
  EXPECT_EQ(box(0)->getTag(), Submarine::kBoxAnswered);
  EXPECT_EQ(box(1)->getTag(), Submarine::kBoxAnswered);
  EXPECT_EQ(sub()->answerCount(), 2);
  openQuizAt(2);
  answerRight();
  game().advance(2.2f);
  EXPECT_TRUE(endLayerShown());
}

// Was stuck: the joystick hidden under a held finger kept its pull through
// the quiz and after it.
TEST_F(SubmarineTest, HeldJoystickIsLetGoWhenTheQuizComes) {
  openSubmarine();
  holdStick({90, 0});
  ASSERT_EQ(sub()->gravity(), (eng::Vec2{50, 0}));
  driveOnto(box(0));
  game().step();
  game().step();
  ASSERT_TRUE(sub()->isQuizOut());
  // Hiding the stick has to release it as well, since the finger is still down and no touch end
  // has come.
  EXPECT_FALSE(sub()->joystick()->isHeld());
  EXPECT_EQ(sub()->gravity(), Submarine::kReleasedGravity);
  // The finger still moving on the hidden stick pulls nothing.
  game().touchMove(centre(sub()->joystick()) + eng::Vec2{-90, 40}, kStickFinger);
  EXPECT_EQ(sub()->gravity(), Submarine::kReleasedGravity);
  game().advance(0.6f);
  answerRight();
  // The finger lifts after the controls are back; this late end must neither pull nor grab the
  // stick again.
  releaseStick({-90, 40});
  EXPECT_EQ(sub()->gravity(), Submarine::kReleasedGravity);
  EXPECT_FALSE(sub()->joystick()->isHeld());
}

TEST_F(SubmarineTest, LightSwitchesOnOffAndOnAgainWithItsSound) {
  openSubmarine();
  ASSERT_FALSE(sub()->light()->isVisible());
  const bool expected[] = {true, false, true};
  for (bool on : expected) {
    game().tapNode(sub()->lightButton());
    EXPECT_EQ(sub()->light()->isVisible(), on);
  }
  EXPECT_EQ(playsOf("Music/Submarine/touchLight.mp3"), 3);
  // Three presses leave the count at 1, so it does not add up the presses.
  EXPECT_EQ(sub()->lightPressCount(), 1);
}

TEST_F(SubmarineTest, SpeakerOffPlaysTheEffectsSilently) {
  // Set before the opening so that the game runs with the speaker off from its first sound.
  AudioManager::bSpeaker = false;
  openSubmarine();
  game().tapNode(sub()->lightButton());
  openQuizAt(0);
  answerRight();
  int effects = 0;
  for (const auto& call : audio().plays())
    if (call.file != "Music/BgMusic/music_ship.mp3") {
      // The effects are still started, at volume zero, rather than left out; the music is not
      // judged here.
      EXPECT_EQ(call.volume, 0.f) << call.file;
      ++effects;
    }
  // The light, the touched box and the right answer give one each. Without this check the loop
  // would pass on an empty list.
  EXPECT_GE(effects, 3);
}

TEST_F(SubmarineTest, FishSwimTheirLoops) {
  openSubmarine();
  eng::Node* fish1 = sub()->sceneRoot()->getChildByName("fish1");
  eng::Node* fish2 = sub()->sceneRoot()->getChildByName("fish2");
  game().advance(25.05f);
  // After about 25 s the first fish is at the left end of its way, beyond the screen.
  EXPECT_NEAR(fish1->getPositionX(), -300.f, 1.f);
  game().advance(0.2f);
  // It is back at the far edge, and the 40 units allow for what it has swum since.
  EXPECT_NEAR(fish1->getPositionX(), static_cast<float>(sub()->fishEdge()), 40.f);
  EXPECT_NEAR(fish1->getPositionY(), 540.f, 0.01f);
  EXPECT_LT(fish2->getPositionX(), static_cast<float>(sub()->fishEdge()));
}

TEST_F(SubmarineTest, OverlapWithAMissingNodeIsNone) {
  openSubmarine();
  EXPECT_FALSE(sub()->nodeIntersectsNode(nullptr, box(0)));
  EXPECT_FALSE(sub()->nodeIntersectsNode(box(0), nullptr));
  EXPECT_TRUE(sub()->nodeIntersectsNode(box(0), box(0)));
}

struct MapCase {
  const char* name;
  int mode;
};

class SubmarineScriptTest : public SubmarineFixture, public testing::WithParamInterface<MapCase> {};

TEST_P(SubmarineScriptTest, ScriptedChildOpensEveryBoxAndReachesTheEndLayer) {
  openSubmarine(GetParam().mode);
  ScriptedChild child;
  child.start();
  // The limit of 6000 frames turns a child that gets stuck into a failed test instead of an
  // endless one.
  for (int i = 0; i < 120 * 50 && !endLayerShown(); ++i) game().step();
  EXPECT_TRUE(endLayerShown());
  EXPECT_EQ(game().logs().count("CHAM KHO BAU"), 3);
  // Three lines for each of three right answers, so no box was lost to a wrong one.
  EXPECT_EQ(game().logs().count("Mo KHO BAU DUNG"), 9);
  EXPECT_TRUE(inOrder(game().logs().lines(), {"randomModeSub", "Joy Began", "CHAM KHO BAU", "btn ", "CHAM KHO BAU",
                                              "btn ", "CHAM KHO BAU", "btn "}));
}

INSTANTIATE_TEST_SUITE_P(Maps, SubmarineScriptTest, testing::Values(MapCase{"first", 0}, MapCase{"second", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
