// Pictures of the puzzle's help for docs/puzzle-help-sheet.png: the hint
// hand after ten idle seconds, and a piece gliding to its place after its
// third wrong drag. Runs only when TG_SHEET_DIR names a folder:
//   TG_SHEET_DIR=/tmp/sheet build/test/tests/game_tests --gtest_filter='PuzzleHelpSheet*'
#include <cstdlib>
#include <string>

#include "game/puzzle/PuzzleFixture.h"
#include "harness/Screenshot.h"

namespace {

class PuzzleHelpSheetTest : public PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    const char* dir = std::getenv("TG_SHEET_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TG_SHEET_DIR is not set";
    _dir = dir;
  }
  std::string _dir;
};

TEST_F(PuzzleHelpSheetTest, HintAndGlide) {
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(1334, 750);
  ASSERT_NE(shots, nullptr);
  openPuzzle("Bus");
  game().advance(11.0f);
  EXPECT_TRUE(shots->capture(game(), _dir + "/1_hint.png"));
  game().advance(3.0f);
  for (int i = 0; i < 3; ++i) {
    game().dragNode(piece(0), {200.f, 500.f});
    game().advance(i < 2 ? 0.8f : 0.3f);  // the third one is caught mid-glide
  }
  EXPECT_TRUE(shots->capture(game(), _dir + "/2_glide.png"));
  game().advance(1.0f);
  EXPECT_TRUE(shots->capture(game(), _dir + "/3_placed.png"));
}

}  // namespace
