/*
 * Plays the dump truck game through simulated touches and checks what each stage accepts: three
 * scoops, one button press to drive, a stretch to clear and a swipe to tip, then a second stretch
 * and swipe before the end layer. The fixture does the touching and stepping, and the tests read
 * the turn, the placed count, node visibility and tags, the log and the recorded sounds. The
 * stages have to be played in that order, because openObstacle() stays null until the truck's
 * stretch opens. The last suite repeats the run on several screen sizes and checks the layout at
 * each stage.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "game/construction/DumpTruckFixture.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/ExpectLayout.h"

namespace {

using DumpTruckTest = DumpTruckFixture;

// Matches whole lines, so "btn" is not found inside a longer line. One line advances the search by
// at most one fragment, so listing "MOVE BUTTON" twice needs two such lines, with other lines
// allowed between them.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line == fragments[next]) ++next;
  return next == fragments.size();
}

// The loops of `file` that play now.
int loopsPlaying(eng::RecordingAudioBackend& audio, const std::string& file) {
  int playing = 0;
  // The condition adds 0 or 1. plays() also holds calls that have ended, so isPlaying() is what
  // limits the count to the present.
  for (const auto& call : audio.plays()) playing += call.file == file && call.loop && audio.isPlaying(call.audioId);
  return playing;
}

TEST_F(DumpTruckTest, ScriptedChildPlaysBothStretchesAndBothDumpsToTheEndLayer) {
  openDumpTruck();
  ScriptedChild child;
  child.start();
  int mostEngines = 0, mostStones = 0;
  // Runs the full time without an early exit, sampling the loops after each frame, so the peaks
  // also cover the end layer and the change to the next puzzle.
  for (float t = 0; t < 110.f; t += game().frameTime()) {
    game().step();
    mostEngines = std::max(mostEngines, loopsPlaying(audio(), DumpTruck::kEngineLoop));
    mostStones = std::max(mostStones, loopsPlaying(audio(), DumpTruck::kStoneLoop));
  }
  EXPECT_EQ(dumpTruck(), nullptr) << "the next vehicle's puzzle is open";
  EXPECT_TRUE(inOrder(game().logs().lines(),
                      {"btn", "MOVE BUTTON", "TURN3", "MOVE BUTTON", "win", "WIN", ">>>>>>>>  VEHICLE: RoadRoller"}));
  EXPECT_EQ(game().logs().count("Click "), 11);
  // A peak of 1 proves two things: the loop did sound, and no sampled frame had two at once.
  EXPECT_EQ(mostEngines, 1) << "one engine at a time";
  EXPECT_EQ(mostStones, 1);
}

// An obstacle of the second stretch, dragged onto a spot of its stretch
// while the first load is tipped, is not taken: the second stretch opens
// when the truck stands before it, and the game still needs both dumps.
TEST_F(DumpTruckTest, ASecondStretchObstacleIsTakenOnlyOnTheSecondStretch) {
  openDumpTruck();
  driveToTheFirstStretch();
  dragOntoSpot(obstacleOf(1), freeSpotOf(1));
  EXPECT_EQ(dumpTruck()->placedCount(), 0) << "while the first stretch is open";
  clearOpenStretch();
  ASSERT_TRUE(waitForTurn(DumpTruck::FirstSwipe));
  // Clearing the first stretch leaves the second one's nodes alone, so these are still a visible
  // obstacle and a free spot. They are dragged once before the swipe and once during the dump, and
  // the checks below cover both attempts.
  eng::Node* early = obstacleOf(1);
  eng::Node* spot = freeSpotOf(1);
  dragOntoSpot(early, spot);
  swipe();
  // The turn changes with the swipe itself, before the truck reaches the second stretch. The turn
  // alone therefore does not mean obstacles are accepted, which is why the test later waits for
  // openObstacle().
  ASSERT_EQ(dumpTruck()->turn(), DumpTruck::SecondStretch);
  game().advance(2.f);  // the bed is up, the truck backs up
  dragOntoSpot(early, spot);
  EXPECT_EQ(dumpTruck()->placedCount(), DumpTruck::kFirstStretch);
  EXPECT_TRUE(early->isVisible());
  EXPECT_EQ(spot->getTag(), DumpTruck::kFreeSpotTag);
  EXPECT_FALSE(game().logs().contains("Click " + early->getName()));

  ASSERT_TRUE(waitUntil([&] { return openObstacle() != nullptr; }));
  EXPECT_TRUE(game().logs().contains("TURN3"));
  clearOpenStretch();
  ASSERT_TRUE(waitForTurn(DumpTruck::SecondSwipe));
  swipe();
  ASSERT_TRUE(waitUntil([&] { return dumpTruck()->gameWon(); }, 20.f));
  game().advance(5.5f);
  EXPECT_NE(game().runningScene()->findChildRecursive("btnNext"), nullptr);
  EXPECT_EQ(loopsPlaying(audio(), DumpTruck::kEngineLoop), 0) << "no engine under the end layer";
  EXPECT_EQ(loopsPlaying(audio(), DumpTruck::kStoneLoop), 0);
}

TEST_F(DumpTruckTest, DropsBesideASpotOrOnATakenOneGoHome) {
  openDumpTruck();
  driveToTheFirstStretch();
  eng::Node* rock = obstacleOf(0);
  const eng::Vec2 home = rock->getPosition();
  // A drop 60 units below the obstacle's own centre misses the spots.
  game().dragNode(rock, centre(rock) + eng::Vec2{0, -60});
  EXPECT_EQ(rock->getPosition(), home);
  eng::Node* spot = freeSpotOf(0);
  dragOntoSpot(rock, spot);
  EXPECT_FALSE(rock->isVisible());
  EXPECT_NE(spot->getTag(), DumpTruck::kFreeSpotTag);
  // obstacleOf() skips hidden nodes, so with the first rock placed this is a different obstacle of
  // the same stretch.
  eng::Node* next = obstacleOf(0);
  const eng::Vec2 nextHome = next->getPosition();
  dragOntoSpot(next, spot);
  EXPECT_TRUE(next->isVisible()) << "a taken spot takes no second obstacle";
  EXPECT_EQ(next->getPosition(), nextHome);
  EXPECT_EQ(dumpTruck()->placedCount(), 1);
}

// The swipe tips the bed only at a hole; the button's press drives once.
TEST_F(DumpTruckTest, TheSwipeWorksOnlyAtAHoleAndTheButtonDrivesOnce) {
  openDumpTruck();
  driveToTheFirstStretch();
  // The truck stands still here, so its position can be compared exactly after the extra tap and
  // swipe.
  const float x = dumpTruck()->truckNode()->getPositionX();
  game().tapNode(dumpTruck()->truckButton());
  swipe();
  game().advance(1.f);
  EXPECT_EQ(game().logs().count("btn"), 1);
  EXPECT_FALSE(game().logs().contains("MOVE BUTTON"));
  EXPECT_EQ(dumpTruck()->truckNode()->getPositionX(), x);
  clearOpenStretch();
  ASSERT_TRUE(waitForTurn(DumpTruck::FirstSwipe));
  swipe();
  // No time is stepped between the two swipes: the first has already moved the turn on, so the
  // second finds no hole to tip into and logs nothing.
  swipe();
  EXPECT_EQ(game().logs().count("MOVE BUTTON"), 1);
  EXPECT_EQ(dumpTruck()->turn(), DumpTruck::SecondStretch);
}

// The turn is FirstStretch as soon as the scoops are done, before the button is pressed, so a late
// tap must change neither the turn nor the scoop count.
TEST_F(DumpTruckTest, TapsOnTheLoaderAfterTheThirdScoopAreNotReceived) {
  openDumpTruck();
  scoopThree();
  game().advance(3.2f);
  game().tap(centre(dumpTruck()->scoop().touchArea()));
  EXPECT_EQ(dumpTruck()->scoop().scoopCount(), DumpTruck::kScoops);
  EXPECT_EQ(dumpTruck()->turn(), DumpTruck::FirstStretch);
}

class DumpTruckLayoutTest : public DumpTruckFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  static void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }
};

TEST_P(DumpTruckLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  // The frame size is set before the scene is created, so every state below is laid out for that
  // screen.
  useFrameSize(GetParam().first, GetParam().second);
  openDumpTruck();
  expectLayout("arriving", {"buttonHome"});
  ASSERT_TRUE(waitUntil([&] { return dumpTruck()->scoop().acceptsTap(); }));
  expectLayout("scooping", {construction::LoaderScoop::kTouchAreaName, "buttonHome"});
  scoopThree();
  ASSERT_TRUE(waitUntil([&] { return dumpTruck()->driveButtonAnswers(); }));
  game().advance(1.1f);  // the pulse at its smallest
  expectLayout("full", {DumpTruck::kButtonName, "buttonHome"});
  game().tapNode(dumpTruck()->truckButton());
  ASSERT_TRUE(waitUntil([&] { return openObstacle() != nullptr; }));
  // The obstacle's name is read at the moment of the check, since which one is open depends on the
  // stretch and on what has been placed.
  expectLayout("first stretch", {openObstacle()->getName(), DumpTruck::kButtonName, "buttonHome"});
  clearOpenStretch();
  ASSERT_TRUE(waitForTurn(DumpTruck::FirstSwipe));
  expectLayout("first hole", {DumpTruck::kButtonName, "buttonHome"});
  swipe();
  // Four seconds after the swipe the dump is still under way, and the home button is the one
  // target the check requires.
  game().advance(4.f);
  expectLayout("first dump", {"buttonHome"});
  ASSERT_TRUE(waitUntil([&] { return openObstacle() != nullptr; }));
  expectLayout("second stretch", {openObstacle()->getName(), DumpTruck::kButtonName, "buttonHome"});
  clearOpenStretch();
  ASSERT_TRUE(waitForTurn(DumpTruck::SecondSwipe));
  expectLayout("second hole", {DumpTruck::kButtonName, "buttonHome"});
  swipe();
  ASSERT_TRUE(waitUntil([&] { return game().runningScene()->findChildRecursive("btnNext") != nullptr; }, 25.f));
  game().advance(2.f);  // the end layer's buttons have grown in
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

// Width and height in pixels, from about 1.33 to 1 (2048 by 1536) up to about 2.33 to 1 (2520 by
// 1080).
INSTANTIATE_TEST_SUITE_P(Screens, DumpTruckLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(1334, 750),
                                           std::make_pair(2340, 1080), std::make_pair(2520, 1080),
                                           std::make_pair(2048, 1536)));

}  // namespace
