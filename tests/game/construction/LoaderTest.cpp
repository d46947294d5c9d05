/*
 * Plays the loader game through touches and stepped time, then reads the outcome from the live
 * layer, the log lines and the recorded sounds. Most cases fix the target first, so the number of
 * scoops to the win is known. The order of play matters: taps count once the arrival is over, and
 * the truck button answers only after the win. The layout cases walk the same path at several
 * frame sizes and check the touch targets in each state.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/RecordingAudioBackend.h"
#include "game/construction/LoaderFixture.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/ExpectLayout.h"

namespace {

using LoaderTest = LoaderFixture;

// Matches greedily: a line can use up one fragment at most, and unrelated lines in between are
// skipped. With fragments {"WIN", "btn"}, the lines {"btn", "WIN"} fail, because "btn" passes
// while "WIN" is still awaited and `next` ends at 1, not 2.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
  return next == fragments.size();
}

// Log lines that are exactly `text`.
int linesEqualTo(const std::vector<std::string>& lines, const std::string& text) {
  int count = 0;
  for (const std::string& line : lines) count += line == text;
  return count;
}

// Counts starts of the sound, whether or not it has stopped since.
int playsOf(eng::RecordingAudioBackend& audio, const std::string& file) {
  int count = 0;
  for (const auto& call : audio.plays()) count += call.file == file;
  return count;
}

// The target of 9 doubles as the expected number of shovel sounds, one for each scoop. A null
// loader() means that the running scene no longer holds a Loader layer.
TEST_F(LoaderTest, ScriptedChildScoopsToTheTargetSendsTheTruckAndReachesTheEndLayer) {
  openLoaderWithTarget(9);
  ScriptedChild child;
  child.start();
  game().advance(50.f);
  EXPECT_EQ(loader(), nullptr) << "the next vehicle's puzzle is open";
  EXPECT_TRUE(inOrder(game().logs().lines(), {"WIN", "btn", "_listWeel.size(): 2", ">>>>>>>>  VEHICLE: Motocycle"}));
  EXPECT_EQ(playsOf(audio(), construction::LoaderScoop::kShovelSound), 9);
}

// Six taps are made and three count. tapLoader() touches at once, whatever the state, while
// scoopOnce() first waits until a tap is accepted; the ignored taps therefore have to use
// tapLoader(). The sound count at the end shows that they were silent too.
TEST_F(LoaderTest, TapsDuringTheArrivalAScoopOrAfterTheLastChangeNothing) {
  openLoaderWithTarget(3);
  const auto& scoop = loader()->scoop();
  game().advance(2.f);
  tapLoader();
  EXPECT_EQ(scoop.scoopCount(), 0) << "arriving";
  ASSERT_TRUE(waitFor(Loader::Phase::Scooping));
  tapLoader();
  EXPECT_EQ(scoop.scoopCount(), 1);
  EXPECT_EQ(scoop.countLabel()->getString(), "1");
  game().advance(1.f);
  tapLoader();
  EXPECT_EQ(scoop.scoopCount(), 1) << "during a scoop";
  scoopOnce();
  scoopOnce();
  EXPECT_EQ(scoop.scoopCount(), 3);
  game().advance(4.f);
  tapLoader();
  EXPECT_EQ(scoop.scoopCount(), 3) << "after the last scoop";
  EXPECT_EQ(scoop.countLabel()->getString(), "3");
  EXPECT_EQ(playsOf(audio(), construction::LoaderScoop::kShovelSound), 3);
}

// Each scoop lifts the load by the integer share of 65: in all 63 for a
// target of 3, 60 for 6, 64 for 8.
TEST_F(LoaderTest, TheLoadRisesByItsShareAtEachScoop) {
  // The share is cut to an integer before it is added up: 65 / 6 gives 10, and six scoops give 60.
  // A fractional share would end at 65 for every target.
  const std::map<int, float> totals = {{3, 63.f}, {6, 60.f}, {8, 64.f}};
  for (const auto& [target, total] : totals) {
    openLoaderWithTarget(target);
    // Fetched anew in each round, since each target opens its own scene with its own load node.
    eng::Node* load = loader()->scoop().load();
    const float start = load->getPositionY();
    scoopToTheTarget();
    // The count reaches the target at the tap, before the lift is over, so the last scoop needs
    // this time to finish.
    game().advance(3.5f);
    EXPECT_FLOAT_EQ(load->getPositionY() - start, total) << "target " << target;
  }
}

// No target is chosen here, so the test can check only the range, both ends included, and that the
// label agrees with the count.
TEST_F(LoaderTest, AFreshGameStartsAtZeroWithADrawnTarget) {
  openLoader();
  EXPECT_EQ(loader()->scoop().countLabel()->getString(), "0");
  const int target = loader()->scoop().targetCount();
  EXPECT_GE(target, Loader::kMinTarget);
  EXPECT_LE(target, Loader::kMaxTarget);
  EXPECT_EQ(loader()->scoop().targetLabel()->getString(), std::to_string(target));
}

TEST_F(LoaderTest, TheTruckButtonActsOnceAndSendsTheTruckAway) {
  openLoaderWithTarget(3);
  scoopToTheTarget();
  pressTruck();
  EXPECT_FALSE(loader()->buttonPressed()) << "the button answers only after the win";
  ASSERT_TRUE(waitFor(Loader::Phase::Full));
  // The phase turns Full before the game counts as won, and the button needs the win, so this
  // second wait is required.
  for (float t = 0; t < 5.f && !loader()->gameWon(); t += game().frameTime()) game().step();
  game().advance(0.3f);
  const float x = loader()->truckNode()->getPositionX();
  pressTruck();
  pressTruck();
  // Two presses must leave one line. The comparison is exact because "btn" could also be part of a
  // longer line.
  EXPECT_EQ(linesEqualTo(game().logs().lines(), "btn"), 1);
  game().advance(2.f);
  EXPECT_GT(loader()->truckNode()->getPositionX(), x + 100);
  EXPECT_EQ(game().logs().count("_listWeel.size(): 2"), 1);
  // About 8.3 s after the win by now (0.3 + 2 + 6), past the 7 s at which the end layer comes.
  game().advance(6.f);
  EXPECT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
}

// The end layer comes 7 s after the win whether or not the truck was sent.
TEST_F(LoaderTest, TheEndLayerComesWithoutTheTruckBeingSent) {
  openLoaderWithTarget(3);
  scoopToTheTarget();
  // Has to cover both the rest of the last scoop and the 7 s after the win.
  game().advance(10.f);
  EXPECT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  EXPECT_EQ(linesEqualTo(game().logs().lines(), "btn"), 0);
}

// The parameter is the frame's width and height in pixels.
class LoaderLayoutTest : public LoaderFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  static void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }
};

// The frame size is set before the game opens, so the scene is built for it. Each list names the
// targets expected in that state; the scoop's touch area is left out mid-scoop and the truck
// button once the truck is leaving, as neither answers then.
TEST_P(LoaderLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  openLoaderWithTarget(3);
  expectLayout("arriving", {"buttonHome"});
  ASSERT_TRUE(waitFor(Loader::Phase::Scooping));
  expectLayout("scooping", {construction::LoaderScoop::kTouchAreaName, "buttonHome"});
  scoopOnce();
  game().advance(1.5f);
  expectLayout("mid-scoop", {"buttonHome"});
  scoopOnce();
  scoopOnce();
  for (float t = 0; t < 5.f && !loader()->gameWon(); t += game().frameTime()) game().step();
  game().advance(0.3f);
  expectLayout("full", {Loader::kButtonName, "buttonHome"});
  pressTruck();
  game().advance(1.f);
  expectLayout("leaving", {"buttonHome"});
  game().advance(7.f);
  ASSERT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  game().advance(2.f);  // the end layer's buttons have grown in
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

// The shapes run from 4:3 (2048 x 1536) to 21:9 (2520 x 1080).
INSTANTIATE_TEST_SUITE_P(Screens, LoaderLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(1334, 750),
                                           std::make_pair(2340, 1080), std::make_pair(2520, 1080),
                                           std::make_pair(2048, 1536)));

}  // namespace
