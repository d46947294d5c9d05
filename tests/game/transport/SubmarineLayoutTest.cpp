// The submarine game's touch targets in every state (steering, light on,
// quiz out, after an answer, the end layer) on a 16:9 screen, two wide
// phones and a tablet; and, when TG_SHEET_DIR names a folder, the pictures
// of docs/submarine-sheet.png:
//   TG_SHEET_DIR=/tmp/sheet build/test/tests/game_tests --gtest_filter='SubmarineSheet*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/transport/SubmarineFixture.h"
#include "harness/LayoutCheck.h"
#include "harness/Screenshot.h"

namespace {

// Walks the submarine game through its states on several screen sizes, once to check the touch
// targets and once to take pictures. Both suites set the frame size before opening the game, then
// steer, open quizzes and answer through the shared fixture. The layout suite asks for a report at
// each stop; the sheet suite saves a numbered picture instead, and is skipped unless its folder is
// set.
struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class SubmarineLayoutTest : public SubmarineFixture, public testing::WithParamInterface<Screen> {
 protected:
  void expectLayout(const char* state, std::initializer_list<const char*> mustShow) {
    const harness::LayoutReport report = harness::checkLayout();
    EXPECT_TRUE(report.ok()) << state << ":\n" << report.describe();
    EXPECT_TRUE(report.isChecked("buttonHome")) << state;
    // A report can be ok without having looked at a given node, so the targets the state must
    // offer are also asked for by name.
    for (const char* name : mustShow) EXPECT_TRUE(report.isChecked(name)) << state << ": " << name;
  }
};

TEST_P(SubmarineLayoutTest, EveryStateKeepsItsTargetsReachable) {
  useFrameSize(GetParam().width, GetParam().height);
  // Both maps are played in one test; the second opening replaces the finished game with a new
  // scene.
  for (int mode : {0, 1}) {
    openSubmarine(mode);
    expectLayout("steering", {"btnJoyStick", "btnLight"});
    game().tapNode(sub()->lightButton());
    expectLayout("light on", {"btnJoyStick", "btnLight"});
    openQuizAt(0);
    expectLayout("quiz", {"tableQuestion/1", "tableQuestion/2", "tableQuestion/3", "tableQuestion/4", "tableQuestion/5"});
    answerRight();
    game().advance(0.5f);
    expectLayout("answered", {"btnJoyStick", "btnLight"});
    openQuizAt(1);
    // A wrong answer uses up the box too, so the third quiz below is the last.
    answerWrong();
    openQuizAt(2);
    answerRight();
    // The end layer comes two seconds after the third answer.
    game().advance(2.5f);
    ASSERT_TRUE(endLayerShown());
    expectLayout("end layer", {});
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SubmarineLayoutTest,
                         testing::Values(Screen{1334, 750}, Screen{2340, 1080}, Screen{2520, 1080}, Screen{2048, 1536}),
                         [](const auto& info) {
                           // The result, such as 1334x750, has only letters and digits, as gtest
                           // demands of a parameter name.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class SubmarineSheetTest : public SubmarineFixture, public testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    SubmarineFixture::SetUp();
    const char* dir = std::getenv("TG_SHEET_DIR");
    // Skipping in SetUp also keeps the test body from running, so _dir is never used empty.
    if (!dir || !*dir) GTEST_SKIP() << "TG_SHEET_DIR is not set";
    _dir = dir;
  }
  std::string _dir;
};

// One row per screen: map 1 steering with the light on, its quiz, an opened
// box with its star, map 2, the end layer.
TEST_P(SubmarineSheetTest, Row) {
  const Screen s = GetParam();
  useFrameSize(s.width, s.height);
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(s.width, s.height);
  ASSERT_NE(shots, nullptr);
  // The start of five file names, for example 1334x750_1_steer.png in the chosen folder.
  const std::string row = _dir + "/" + std::to_string(s.width) + "x" + std::to_string(s.height);
  openSubmarine(0);
  game().tapNode(sub()->lightButton());
  holdStick({60, 20});
  game().advance(2.f);
  EXPECT_TRUE(shots->capture(game(), row + "_1_steer.png"));
  // The same pull as above, so the finger lifts where it was held.
  releaseStick({60, 20});
  openQuizAt(0);
  EXPECT_TRUE(shots->capture(game(), row + "_2_quiz.png"));
  answerRight();
  game().advance(1.2f);
  EXPECT_TRUE(shots->capture(game(), row + "_3_opened.png"));
  openSubmarine(1);
  // Placed well along the sea, with a second for the view to catch up before the picture.
  sub()->submarine()->setPosition({1500, 420});
  game().advance(1.f);
  EXPECT_TRUE(shots->capture(game(), row + "_4_map2.png"));
  for (int i = 0; i < 3; ++i) {
    openQuizAt(i);
    answerRight();
  }
  game().advance(3.f);
  EXPECT_TRUE(shots->capture(game(), row + "_5_end.png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SubmarineSheetTest,
                         testing::Values(Screen{1334, 750}, Screen{2340, 1080}, Screen{2048, 1536}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
