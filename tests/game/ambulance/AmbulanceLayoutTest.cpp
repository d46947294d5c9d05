// The ambulance game's touch targets in every state of both stages: at
// least 100 units, on screen, not covered, out of the bottom 40 units, and
// the home button on screen from start to end; on a 16:9 screen, two tall
// phones and a tablet.

#include "game/ambulance/AmbulanceFixture.h"
#include "harness/LayoutCheck.h"

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

// GoogleTest finds this by its name and argument type and prints the screen's name in failure
// messages instead of the raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class AmbulanceLayoutTest : public AmbulanceFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    AmbulanceFixture::SetUp();
    // The frame size is set before a stage is opened, so the scene is laid out for this screen
    // from the start.
    useFrameSize(GetParam().width, GetParam().height);
  }
  void expectLayout(const char* state, std::initializer_list<const char*> targets) {
    const harness::LayoutReport report = harness::checkLayout();
    EXPECT_TRUE(report.ok()) << state << ":\n" << report.describe();
    EXPECT_TRUE(report.isChecked("buttonHome")) << state;
    // A clean report is not enough: a target that the check never looked at would not be reported
    // as bad, so each expected one must be listed as checked.
    for (const char* target : targets) EXPECT_TRUE(report.isChecked(target)) << state << ": " << target;
  }
  void playAndCheck(int mode) {
    openStage(mode);
    expectLayout("arrival", {});
    arrive();
    // The second stage, mode 1, has no panda to drag onto the stretcher.
    if (mode != 1) {
      expectLayout("the panda", {"panda", "btnControl"});
      pandaOntoStretcher();
    }
    expectLayout("loading, door shut", {_game->getPatient()->getName().c_str(), "btnControl"});
    // The steps of load() are taken one by one here, so the layout can be checked while the door
    // is open.
    pressButton();
    expectLayout("loading, door open", {_game->getPatient()->getName().c_str(), "btnControl"});
    dragOnto(_game->getPatient(), _game->getAmbulance());
    game().advance(1.1f);
    expectLayout("loaded", {});
    // Four seconds fall in the middle of the drive, which takes 7.1 s in all. The full drive()
    // below runs on top of that, 11.1 s together, so the ambulance has arrived by the next check.
    game().advance(4.f);
    expectLayout("the drive", {});
    drive();
    expectLayout("at the hospital", {"btnControl"});
    unload();
    expectLayout("unloading", {_game->getPatient()->getName().c_str()});
    game().advance(4.5f);
    expectLayout("the ambulance gone", {_game->getPatient()->getName().c_str()});
    deliver();
    game().advance(1.f);
    expectLayout("won", {});
  }
};

TEST_P(AmbulanceLayoutTest, FirstStage) {
  playAndCheck(0);
  game().advance(Ambulance::kStageEndSeconds);
  ASSERT_TRUE(game().finishTransition());
  // The first stage ends by opening a new scene, so the old pointer must not be used any more.
  _game = runningGame();
  ASSERT_NE(_game, nullptr);
  expectLayout("the second stage arriving", {});
}

TEST_P(AmbulanceLayoutTest, SecondStage) {
  playAndCheck(1);
  // The second stage is the last: an end layer comes up instead of another scene.
  game().advance(Ambulance::kStageEndSeconds + 3.f);  // the end layer and its buttons' flight
  expectLayout("end layer", {"btnNext", "btnPlayAgain"});
}

// The width to height ratios run from 1.33 on the tablet to 2.33 on the wider phone, and both
// stages are played on each screen.
INSTANTIATE_TEST_SUITE_P(Screens, AmbulanceLayoutTest,
                         ::testing::Values(ScreenCase{"Wide", 1334, 750}, ScreenCase{"TallPhone", 2340, 1080},
                                           ScreenCase{"WiderPhone", 2520, 1080}, ScreenCase{"Tablet", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
