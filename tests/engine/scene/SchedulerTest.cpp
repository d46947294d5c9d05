/*
 * Steps a bare Scheduler by hand with fixed frame times and counts or records the callbacks, with
 * no Director or scene behind it. Addresses of local ints serve as targets, since a target is only
 * a key here. A timer's clock starts with the first update after it was added, so the tests of
 * timers spend one update before the frames they count. Together they pin down catch-up within a
 * long frame, order, repeat limits, pausing, and changes made from inside a callback.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// After the starting frame, `frames` updates of `dt` seconds are run, and the timer must have
// fired `expectedCalls` times in them.
struct Frames {
  float dt;
  float interval;
  int frames;
  int expectedCalls;
};

class SchedulerCatchUpTest : public testing::TestWithParam<Frames> {};

TEST_P(SchedulerCatchUpTest, FiresAsOftenAsTheIntervalFitsIntoTheFrames) {
  const Frames f = GetParam();
  Scheduler scheduler;
  int target = 0;
  int calls = 0;
  scheduler.schedule([&](float) { ++calls; }, &target, f.interval, false, "tick");
  scheduler.update(f.dt);  // the frame that added it does not count
  for (int i = 0; i < f.frames; ++i) scheduler.update(f.dt);
  EXPECT_EQ(calls, f.expectedCalls);
}

// A frame longer than the interval fires several times: 10 frames of 0.05 s hold 50 intervals of
// 0.01 s. A shorter one carries its time over: 3 frames of 0.02 s make 0.06 s, which is 2
// intervals of 0.03 s. Interval 0 means once a frame, however long the frame is.
INSTANTIATE_TEST_SUITE_P(Intervals, SchedulerCatchUpTest,
                         testing::Values(Frames{0.02f, 0.01f, 1, 2}, Frames{0.02f, 0.01f, 50, 100},
                                         Frames{0.05f, 0.01f, 10, 50}, Frames{0.02f, 0.03f, 3, 2},
                                         Frames{0.02f, 0.f, 7, 7}, Frames{1.f / 60.f, 0.1f, 60, 10}));

// Catch-up makes one call per interval, not one call for the whole frame. Each 0.02 s frame
// advances the count by two single steps, so a callback that compares with == cannot jump over 50
// or 100.
TEST(SchedulerTest, CountingTicksReachEveryValueExactlyOnce) {
  Scheduler scheduler;
  int target = 0;
  int count = 0;
  int reached50 = 0, reached100 = 0;
  scheduler.schedule(
      [&](float) {
        ++count;
        if (count == 50) ++reached50;
        if (count == 100) ++reached100;
      },
      &target, 0.01f, false, "count");
  // The first frame only starts the clock. The other 79 make 158 calls, well past 100.
  for (int i = 0; i < 80; ++i) scheduler.update(0.02f);
  EXPECT_EQ(reached50, 1);
  EXPECT_EQ(reached100, 1);
}

// The timer is added first and still runs last, and equal priorities keep their order of adding.
// The first frame holds three calls and the second four, because updates run at once while a timer
// skips its first frame.
TEST(SchedulerTest, UpdatesRunByPriorityThenTimersInOrderOfAdding) {
  Scheduler scheduler;
  int a = 0, b = 0, c = 0;
  std::vector<std::string> calls;
  scheduler.schedule([&](float) { calls.push_back("timer"); }, &a, 0.f, false, "t");
  scheduler.scheduleUpdate(&a, 5, false, [&](float) { calls.push_back("a5"); });
  scheduler.scheduleUpdate(&b, -1, false, [&](float) { calls.push_back("b-1"); });
  scheduler.scheduleUpdate(&c, 5, false, [&](float) { calls.push_back("c5"); });
  scheduler.update(0.02f);
  scheduler.update(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b-1", "a5", "c5", "b-1", "a5", "c5", "timer"}));
}

// The repeat count excludes the first call, so 2 gives three calls, after which the timer removes
// itself. The callback receives the time it waited for, 0.1 s and then 0.05 s, not the 0.02 s of
// the frame.
TEST(SchedulerTest, RepeatAndDelayLimitTheCalls) {
  Scheduler scheduler;
  int target = 0;
  std::vector<float> gaps;
  // First after 0.1 s, then 2 more every 0.05 s.
  scheduler.schedule([&](float dt) { gaps.push_back(dt); }, &target, 0.05f, 2, 0.1f, false, "r");
  scheduler.update(0.02f);
  for (int i = 0; i < 50; ++i) scheduler.update(0.02f);
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_NEAR(gaps[0], 0.1f, 1e-5f);
  EXPECT_NEAR(gaps[1], 0.05f, 1e-5f);
  EXPECT_FALSE(scheduler.isScheduled("r", &target));
}

TEST(SchedulerTest, PausedTargetsClockStandsStill) {
  Scheduler scheduler;
  int target = 0;
  int calls = 0;
  scheduler.schedule([&](float) { ++calls; }, &target, 0.1f, false, "p");
  scheduler.update(0.02f);
  // Leaves the clock at 0.08 s, just short of the interval.
  for (int i = 0; i < 4; ++i) scheduler.update(0.02f);
  scheduler.pauseTarget(&target);
  for (int i = 0; i < 20; ++i) scheduler.update(0.02f);
  EXPECT_EQ(calls, 0);
  scheduler.resumeTarget(&target);
  // 0.08 s + 0.02 s reaches 0.1 s. Had the 0.4 s of the pause counted, there would be more than
  // one call.
  scheduler.update(0.02f);
  EXPECT_EQ(calls, 1);
}

TEST(SchedulerTest, UnschedulingFromInsideACallbackStopsTheRestOfTheCatchUp) {
  Scheduler scheduler;
  int target = 0;
  int calls = 0;
  scheduler.schedule(
      [&](float) {
        ++calls;
        scheduler.unschedule("self", &target);
      },
      &target, 0.01f, false, "self");
  // Starts the clock. The next frame is long enough for five calls, but the first one removes the
  // timer, and the third frame shows that it stays removed.
  scheduler.update(0.05f);
  scheduler.update(0.05f);
  scheduler.update(0.05f);
  EXPECT_EQ(calls, 1);
}

TEST(SchedulerTest, ScheduleAddedDuringAFrameStartsNextFrame) {
  Scheduler scheduler;
  int a = 0, b = 0;
  int inner = 0;
  scheduler.schedule(
      [&](float) {
        // outer fires each frame, so without this check it would schedule inner again in the third
        // update.
        if (!scheduler.isScheduled("inner", &b))
          scheduler.schedule([&](float) { ++inner; }, &b, 0.f, false, "inner");
      },
      &a, 0.f, false, "outer");
  scheduler.update(0.02f);
  scheduler.update(0.02f);  // outer adds inner
  EXPECT_EQ(inner, 0);
  scheduler.update(0.02f);
  EXPECT_EQ(inner, 1);
}

// Both targets use the key "x", so removing a's entries must go by target and not by key. It takes
// a's update callback as well as its timer.
TEST(SchedulerTest, UnscheduleAllForTargetLeavesOthers) {
  Scheduler scheduler;
  int a = 0, b = 0;
  int callsA = 0, callsB = 0;
  scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++callsA; });
  scheduler.schedule([&](float) { ++callsA; }, &a, 0.f, false, "x");
  scheduler.schedule([&](float) { ++callsB; }, &b, 0.f, false, "x");
  scheduler.unscheduleAllForTarget(&a);
  scheduler.update(0.02f);
  scheduler.update(0.02f);
  EXPECT_EQ(callsA, 0);
  EXPECT_EQ(callsB, 1);
  EXPECT_FALSE(scheduler.isUpdateScheduled(&a));
}

}  // namespace
}  // namespace eng
