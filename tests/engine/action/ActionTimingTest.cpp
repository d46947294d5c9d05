// Composite actions keep exact time whatever the frame length: each case
// runs an action under fixed frames and checks the node after some frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// The frames are counted after the start frame, and x, y and rotation are the node's expected
// state at that moment. The action comes from a function so that each run of a case gets a fresh
// one.
struct TimingCase {
  const char* name;
  float frameTime;
  std::function<RefPtr<Action>()> make;
  int frames;
  float x, y, rotation;
};

// GoogleTest finds this by argument type and uses it to print the parameter; it must stay in the
// namespace of TimingCase.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name << " after " << c.frames << " frames"; }

class ActionTimingTest : public testing::TestWithParam<TimingCase> {};

// Each case gets its own harness, because the frame length is fixed when the harness is built.
TEST_P(ActionTimingTest, NodeIsWhereTheClockSaysAfterWholeFrames) {
  const TimingCase& c = GetParam();
  harness::HarnessOptions options;
  options.frameTime = c.frameTime;
  harness::Harness h(options);
  RefPtr<Scene> scene = Scene::create();
  h.runScene(scene);
  RefPtr<Node> node = Node::create();
  scene->addChild(node);
  node->runAction(c.make());
  h.step();  // the frame in which the action started adds no time
  for (int i = 0; i < c.frames; ++i) h.step();
  EXPECT_NEAR(node->getPositionX(), c.x, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), c.y, 1e-3f);
  EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3f);
}

// At 0.05 s a frame, three frames make 0.15 s: the first move is complete and the second is half
// done, so (100, 50).
RefPtr<Action> twoMoves() {
  return Sequence::create({MoveBy::create(0.1f, {100, 0}), MoveBy::create(0.1f, {0, 100})});
}
// The first move never ends on a 0.02 s frame. Three frames make 0.06 s, so 0.01 s is left over
// for the second move and y is 10, not 0.
RefPtr<Action> oddMoves() {
  return Sequence::create({MoveBy::create(0.05f, {50, 0}), MoveBy::create(0.1f, {0, 100})});
}
// The parts run side by side and the spawn lasts as long as the longer one. One frame of 0.05 s
// takes x to 50 and leaves y at 40, where the short part ended.
RefPtr<Action> spawnOfTwo() {
  return Spawn::create({MoveBy::create(0.1f, {100, 0}), MoveBy::create(0.04f, {0, 40})});
}
// A round lasts 0.03 s, so a single 0.05 s frame finishes one round and puts 0.02 s into the next:
// 30 + 20 = 50. After the third round x stays at 90.
RefPtr<Action> repeatThrice() { return Repeat::create(MoveBy::create(0.03f, {30, 0}), 3); }
// This turns 1000 degrees a second; ten frames of 0.02 s give 200. The leftover of each round must
// carry over, or the angle would fall behind.
RefPtr<Action> spinForever() { return RepeatForever::create(RotateBy::create(0.03f, 30)); }
// A round is 0.05 s with its pause. At 0.06 s the second round is 0.01 s old, so x is 30 + 10 =
// 40.
RefPtr<Action> repeatedSequence() {
  return Repeat::create(Sequence::create({MoveBy::create(0.03f, {30, 0}), DelayTime::create(0.02f)}), 2);
}
// RotateTo must read its start angle when it is reached. Four frames make 0.08 s, which leaves
// 0.01 s of the turn: a tenth of 90 is 9.
RefPtr<Action> moveThenRotate() {
  return Sequence::create({MoveTo::create(0.07f, {70, 0}), RotateTo::create(0.1f, 90)});
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ActionTimingTest,
    testing::Values(
        TimingCase{"sequence 0.02", 0.02f, twoMoves, 3, 60, 0, 0},
        TimingCase{"sequence 0.02 at the boundary", 0.02f, twoMoves, 5, 100, 0, 0},
        TimingCase{"sequence 0.02 second step", 0.02f, twoMoves, 6, 100, 20, 0},
        TimingCase{"sequence 0.02 done", 0.02f, twoMoves, 20, 100, 100, 0},
        TimingCase{"sequence 0.05", 0.05f, twoMoves, 1, 50, 0, 0},
        TimingCase{"sequence 0.05 second step", 0.05f, twoMoves, 3, 100, 50, 0},
        TimingCase{"step ends mid-frame 0.02", 0.02f, oddMoves, 3, 50, 10, 0},
        TimingCase{"step ends mid-frame 0.05 ", 0.05f, oddMoves, 2, 50, 50, 0},
        TimingCase{"to-actions take their start when reached", 0.02f, moveThenRotate, 4, 70, 0, 9},
        TimingCase{"spawn 0.05 short part done", 0.05f, spawnOfTwo, 1, 50, 40, 0},
        TimingCase{"spawn 0.02", 0.02f, spawnOfTwo, 1, 20, 20, 0},
        TimingCase{"spawn 0.02 done", 0.02f, spawnOfTwo, 5, 100, 40, 0},
        TimingCase{"repeat 0.02", 0.02f, repeatThrice, 2, 40, 0, 0},
        TimingCase{"repeat 0.02 last round", 0.02f, repeatThrice, 4, 80, 0, 0},
        TimingCase{"repeat 0.02 done", 0.02f, repeatThrice, 9, 90, 0, 0},
        TimingCase{"repeat 0.05", 0.05f, repeatThrice, 1, 50, 0, 0},
        TimingCase{"repeat 0.05 done", 0.05f, repeatThrice, 2, 90, 0, 0},
        TimingCase{"repeat of a sequence 0.02", 0.02f, repeatedSequence, 3, 40, 0, 0},
        TimingCase{"repeat of a sequence 0.02 done", 0.02f, repeatedSequence, 8, 60, 0, 0},
        TimingCase{"repeat forever 0.02", 0.02f, spinForever, 10, 0, 0, 200},
        TimingCase{"repeat forever 0.05", 0.05f, spinForever, 7, 0, 0, 350}));

}  // namespace
}  // namespace eng
