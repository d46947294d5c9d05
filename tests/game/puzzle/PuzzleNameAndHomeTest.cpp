/*
 * Exercises the puzzle's name label and home button, the event that reports an interstitial's
 * result, and the failure to build a scene. Taps go through the harness, and results are read from
 * recorded audio calls, node tags and running actions. The home button's tag changes on its first
 * tap, so tests fetch the button before tapping it.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/ads/FirebaseAdMobManager.h"
#include "game/puzzle/PuzzleFixture.h"

namespace {

using PuzzleNameAndHomeTest = PuzzleFixture;

// Gives null once the button has been used, since its tag is then kHomeButtonUsedTag.
eng::ui::Button* homeButtonOf(PuzzelMode* puzzle) {
  return dynamic_cast<eng::ui::Button*>(puzzle->getChildByTag(PuzzelMode::kHomeButtonTag));
}

TEST_F(PuzzleNameAndHomeTest, NameTappedTwiceRestartsTheVoice) {
  openWrittenPuzzle("Bus");
  eng::Label* label = puzzle()->getNameLabel();
  const eng::Vec2 at = harness::Harness::centreOf(label);
  const std::string voice = AudioManager::floderSound + "/Bus.mp3";
  game().tap(at);
  game().step();
  game().tap(at);

  std::vector<int> voiceIds;
  int stoppedFirst = 0;
  // Walks the calls in order: a stop counts only after the voice has first played, and only if it
  // names that first play's id. Two plays and one such stop mean the second tap cut off the first
  // voice.
  for (const auto& call : audio().calls()) {
    if (call.kind == eng::RecordingAudioBackend::Call::Kind::Play && call.file == voice) voiceIds.push_back(call.audioId);
    if (call.kind == eng::RecordingAudioBackend::Call::Kind::Stop && !voiceIds.empty() &&
        call.audioId == voiceIds.front())
      ++stoppedFirst;
  }
  ASSERT_EQ(voiceIds.size(), 2u);
  EXPECT_NE(voiceIds[0], -1);
  EXPECT_EQ(stoppedFirst, 1);
  EXPECT_EQ(puzzle()->getRightCount(), 0);
}

TEST_F(PuzzleNameAndHomeTest, NameDoesNotMoveWhenDragged) {
  openWrittenPuzzle("Bus");
  eng::Label* label = puzzle()->getNameLabel();
  const eng::Vec2 before = label->getPosition();
  game().dragNode(label, {before.x + 200, before.y - 200});
  EXPECT_EQ(label->getPosition(), before);
}

TEST_F(PuzzleNameAndHomeTest, HomeButtonTwiceLeavesOnce) {
  openWrittenPuzzle("Bus");
  PuzzelMode* layer = puzzle();
  eng::ui::Button* home = homeButtonOf(layer);
  ASSERT_NE(home, nullptr);
  game().tapNode(home);
  EXPECT_EQ(home->getTag(), PuzzelMode::kHomeButtonUsedTag);
  game().tapNode(home);
  EXPECT_EQ(home->getTag(), PuzzelMode::kHomeButtonUsedTag);
  // With the transition finished, the running scene no longer holds a PuzzelMode layer, so
  // puzzle() returns null.
  ASSERT_TRUE(game().finishTransition());
  EXPECT_EQ(puzzle(), nullptr);
}

// A tap on the home button during the celebration stops it: no interstitial
// is asked for and no game is tried.
TEST_F(PuzzleNameAndHomeTest, HomeButtonCancelsTheCompletionSequence) {
  openWrittenPuzzle("Motocycle");
  buildPieces(0, 8);
  // Two seconds in, the completion action is still running on the puzzle root, so the tap has
  // something to cancel.
  game().advance(2.0f);
  eng::Node* root = puzzle()->getPuzzleRoot();
  ASSERT_NE(root->getActionByTag(PuzzelMode::kCompletionActionTag), nullptr);
  // The reference keeps the layer alive after its scene is left, so its label can still be read
  // eight seconds later.
  eng::RefPtr<PuzzelMode> layer = puzzle();
  game().tapNode(homeButtonOf(layer));
  EXPECT_EQ(root->getActionByTag(PuzzelMode::kCompletionActionTag), nullptr);
  game().advance(8.0f);
  EXPECT_TRUE(layer->getNameLabel()->isVisible());
  EXPECT_FALSE(game().logs().contains("not built yet"));
}

TEST_F(PuzzleNameAndHomeTest, InterstitialCodesOtherThanZeroAreIgnored) {
  openWrittenPuzzle("Bus");
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // Code "3" goes first: after "0" the dispatch action would already be there and the null check
  // could prove nothing.
  dispatcher->dispatchCustomEvent(FirebaseAdMobManager::kInterstitialEventName, "3");
  EXPECT_EQ(puzzle()->getActionByTag(PuzzelMode::kDispatchActionTag), nullptr);
  dispatcher->dispatchCustomEvent(FirebaseAdMobManager::kInterstitialEventName, "0");
  EXPECT_NE(puzzle()->getActionByTag(PuzzelMode::kDispatchActionTag), nullptr);
}

TEST_F(PuzzleNameAndHomeTest, MissingPuzzleDocumentGivesNoScene) {
  // Every vehicle has its puzzle in the content; a name without one stands in.
  AudioManager::strVehicleChoose = "Unicycle";
  // Set by hand because openPuzzle takes the count from the vehicle list and also requires a
  // running puzzle.
  AudioManager::countMax = 11;
  EXPECT_EQ(PuzzelMode::createScene(), nullptr);
  EXPECT_TRUE(game().logs().contains("cannot build res/CSB_Puzzle/Unicycle.csb"));
}

}  // namespace

namespace {

// With nine pieces the last right drop opens a group that has no pieces:
// nothing slides in, so the name must still answer during the celebration.
TEST_F(PuzzleNameAndHomeTest, NameAnswersAfterTheLastPieceOfAShortPuzzle) {
  openWrittenPuzzle("Ship");
  buildPieces(0, 9);
  ASSERT_EQ(puzzle()->getRightCount(), 9);
  game().advance(0.5f);
  EXPECT_FALSE(puzzle()->isMoving());
  const std::string voice = AudioManager::floderSound + "/Ship.mp3";
  // Counted before the tap, so earlier plays of the voice don't matter and only the one new play
  // is checked.
  const int before = playsOf(voice);
  game().tap(harness::Harness::centreOf(puzzle()->getNameLabel()));
  EXPECT_EQ(playsOf(voice), before + 1);
}

}  // namespace
