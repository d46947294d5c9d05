#include <gtest/gtest.h>

#include "game/puzzle/PuzzleFixture.h"
#include "game/puzzle/ScriptedChild.h"

namespace {

using PuzzleDispatchTest = PuzzleFixture;

// The truck's game document is broken: the finished puzzle stays, with its
// home button back, instead of waiting behind a hidden one for ever.
TEST_F(PuzzleDispatchTest, AGameThatCannotBeBuiltLeavesTheChildAtThePuzzleWithItsHomeButton) {
  puzzle_fixture::writeFile(dataDir() / "content" / "res/GameSmallScene/Truck.csb", "{ not a document");
  openWrittenPuzzle("Truck");
  ScriptedChild child;
  child.start();
  game().advance(40.f);
  EXPECT_TRUE(game().logs().contains("PuzzelMode: opening Truck for Truck"));
  EXPECT_TRUE(game().logs().contains("PuzzelMode: Truck could not be built; the scene stays"));
  ASSERT_NE(puzzle(), nullptr);
  eng::Node* home = puzzle()->getChildByTag(PuzzelMode::kHomeButtonTag);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isVisible());
}

}  // namespace
