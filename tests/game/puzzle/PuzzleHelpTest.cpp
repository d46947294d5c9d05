/*
 * Checks when a child who is stuck gets help: a hint hand after about ten idle seconds or a second
 * wrong drop, and a glide into place after a third. The tests feed touches and time through the
 * harness, then read the log, the layer's hand sprites and the right count. The waits matter,
 * because idle time and wrong drops are separate triggers and a test must not set off both.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzleFixture.h"

namespace {

using PuzzleHelpTest = PuzzleFixture;

// Stops before the piece's name, so a check for its absence covers a hint for any piece.
constexpr const char* kHintLine = "puzzle help: the hand shows";
constexpr const char* kGlideLine = "puzzle help: Bus_1_1 glides to its place";

// The hint hands of the layer (the guidance hints' picture).
int handsShown(PuzzelMode* layer) {
  int hands = 0;
  for (const auto& child : layer->getChildren())
    if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()); sprite && sprite->getTexture() &&
                                                                 sprite->getTexture()->getName() ==
                                                                     AudioManager::kGuideImage)
      ++hands;
  return hands;
}

// Drags piece 0 well away from the tray, onto an outline of another name.
void dropWrongly(harness::Harness& game, PuzzelMode* layer) {
  // Outline 2 is on show but named Bus_3_3, so piece Bus_1_1 can never match it.
  game.dragNode(layer->getPieces()[0], harness::Harness::centreOf(layer->getOutlines()[2]));
  game.advance(0.8f);
}

TEST_F(PuzzleHelpTest, TenIdleSecondsBringTheHandOnce) {
  openWrittenPuzzle("Bus");
  game().advance(9.5f);
  EXPECT_FALSE(game().logs().contains(kHintLine));
  // 9.5 + 0.6 = 10.1 seconds, just past the ten-second mark.
  game().advance(0.6f);
  EXPECT_EQ(game().logs().count("puzzle help: the hand shows Bus_1_1 its place"), 1);
  EXPECT_EQ(handsShown(puzzle()), 1);
  // Shown once per idle stretch, not every frame after it.
  game().advance(5.f);
  EXPECT_EQ(game().logs().count("puzzle help: the hand shows Bus_1_1 its place"), 1);
}

TEST_F(PuzzleHelpTest, NoHintWhileAPieceIsHeld) {
  openWrittenPuzzle("Bus");
  game().touchDown(harness::Harness::centreOf(piece(1)), 3);
  game().step();
  game().touchMove({600, 450}, 3);
  game().advance(12.f);
  EXPECT_FALSE(game().logs().contains(kHintLine));
  EXPECT_EQ(handsShown(puzzle()), 0);
}

TEST_F(PuzzleHelpTest, SecondWrongDropHintsAndTheThirdGlidesThePieceHome) {
  openWrittenPuzzle("Bus");
  dropWrongly(game(), puzzle());
  EXPECT_FALSE(game().logs().contains(kHintLine));
  // The two waits of 0.8 s total 1.6 s, so this hint comes from the wrong drops, not from idling.
  dropWrongly(game(), puzzle());
  EXPECT_EQ(game().logs().count("puzzle help: the hand shows Bus_1_1 its place"), 1);
  EXPECT_EQ(puzzle()->getRightCount(), 0);
  dropWrongly(game(), puzzle());
  EXPECT_TRUE(game().logs().contains(kGlideLine));
  game().advance(1.0f);
  // A glided piece counts like a dropped one: right count, used outline and a single sound.
  EXPECT_EQ(puzzle()->getRightCount(), 1);
  EXPECT_EQ(piece(0)->getPosition(), outline(0)->getPosition());
  EXPECT_EQ(outline(0)->getName(), "Done");
  EXPECT_EQ(playsOf("Music/magic1.mp3"), 1);
}

// Taps and nudges in the tray are no tries: they never glide a piece in.
TEST_F(PuzzleHelpTest, TapsInTheTrayAreNoWrongDrops) {
  openWrittenPuzzle("Bus");
  // Four taps are one more than the three wrong drops that would start a glide.
  for (int i = 0; i < 4; ++i) {
    game().tap(harness::Harness::centreOf(piece(0)));
    game().advance(0.5f);
  }
  EXPECT_FALSE(game().logs().contains("puzzle help"));
  EXPECT_EQ(puzzle()->getRightCount(), 0);
}

TEST_F(PuzzleHelpTest, AChildWhoPlacesEveryPieceGetsNoHelp) {
  openWrittenPuzzle("Bus");
  buildPieces(0, AudioManager::countMax);
  EXPECT_EQ(game().logs().count("WIN"), 1);
  game().advance(5.f);
  EXPECT_FALSE(game().logs().contains("puzzle help"));
}

}  // namespace
