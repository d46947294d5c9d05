// Playback finds each timeline's keys from where the last frame left off;
// whatever the clock does (steady frames, loop wraps, long stalls, a new or
// restarted animation, a second track, a queued hand-over), the pose must be
// the one a clip applied from scratch gives at the tracks' current times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {
namespace {

// One action in a playback script. Which fields count depends on the kind; the rest keep their
// defaults.
struct Step {
  enum Kind { Set, Add, Clear, Advance } kind;
  int track = 0;
  const char* animation = "";
  bool loop = false;
  float seconds = 0.f;  // Add: the delay; Advance: each frame's length
  int frames = 1;       // Advance only
};

Step set(int track, const char* animation, bool loop) { return {Step::Set, track, animation, loop}; }
// The delay travels in the seconds field, which an Advance step uses for its frame length.
Step add(int track, const char* animation, bool loop, float delay) {
  return {Step::Add, track, animation, loop, delay};
}
Step clear(int track) { return {Step::Clear, track}; }
Step advance(float dt, int frames) { return {Step::Advance, 0, "", false, dt, frames}; }

// The name goes into every failure message, as it is the one clue to which script failed.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Mixing frame lengths makes playback enter the loop at shifting points: the second script runs 30
// frames of 0.13 (3.9 seconds), three of 1.7 (5.1 seconds), then ten short ones.
const std::vector<Case> kCases = {
    {"steady frames forward", {set(0, "sway", true), advance(0.02f, 70)}},
    {"loop wraps at every phase", {set(0, "sway", true), advance(0.13f, 30), advance(1.7f, 3), advance(0.02f, 10)}},
    {"held past the end of a clip played once", {set(0, "sway", false), advance(0.1f, 20)}},
    {"restarted and replaced animations go back in time",
     {set(0, "sway", true), advance(0.02f, 40), set(0, "sway", false), advance(0.02f, 20), set(0, "hop", true),
      advance(0.05f, 12), set(0, "sway", true), advance(0.03f, 20)}},
    {"two tracks mixed",
     {set(0, "sway", true), set(1, "hop", true), advance(0.02f, 50), add(1, "sway", false, 0.1f),
      advance(0.07f, 30), clear(1), advance(0.02f, 5), set(1, "hop", false), advance(0.04f, 15)}},
    {"queued hand-overs",
     {set(0, "hop", false), add(0, "sway", true, 0.f), add(0, "hop", true, 0.5f), advance(0.03f, 60)}},
};

// The skeleton posed from scratch at the state's current tracks.
void poseFromScratch(const AnimationState& state, Skeleton& skeleton) {
  // The skeleton is reused from frame to frame; without this reset, a value that no current clip
  // writes would stay as the last frame left it.
  skeleton.setToSetupPose();
  // Tracks go in rising order, so a higher one is applied over the lower ones. The scripts use
  // tracks 0 and 1; one that used track 4 or above would need a larger bound here.
  for (int track = 0; track < 4; ++track) {
    const TrackEntry* entry = state.getCurrent(track);
    // An empty track gives null. An entry whose delay is still above zero has not begun, so it
    // must not touch the pose.
    if (entry && entry->delay <= 0.f) entry->clip->apply(skeleton, entry->time, entry->loop);
  }
  skeleton.updateWorldTransforms();
}

void expectSamePose(const Skeleton& actual, const Skeleton& expected, const std::string& where) {
  for (size_t i = 0; i < actual.bones().size(); ++i) {
    const Bone& a = actual.bones()[i];
    const Bone& e = expected.bones()[i];
    // Compared exactly: the same keys at the same time should give the same floats, and a
    // tolerance could hide a wrongly chosen key whose value lies close by.
    EXPECT_TRUE(a.x == e.x && a.y == e.y && a.rotation == e.rotation && a.scaleX == e.scaleX &&
                a.scaleY == e.scaleY && a.world == e.world)
        << where << ", bone " << i << ": rotation " << a.rotation << " (from scratch " << e.rotation << "), x "
        << a.x << " (" << e.x << "), y " << a.y << " (" << e.y << "), scale " << a.scaleX << " x " << a.scaleY
        << " (" << e.scaleX << " x " << e.scaleY << ")";
  }
  for (size_t i = 0; i < actual.slots().size(); ++i) {
    const Slot& a = actual.slots()[i];
    const Slot& e = expected.slots()[i];
    EXPECT_EQ(a.attachment, e.attachment) << where << ", slot " << i;
    EXPECT_TRUE(a.color == e.color) << where << ", slot " << i << ": alpha " << a.color.a << " (" << e.color.a
                                    << ")";
  }
}

TEST(TimelineKeysTest, PoseEqualsThePoseFoundFromScratch) {
  SkeletonDataPtr data = test::stalkData();
  for (const Case& c : kCases) {
    AnimationState state(data);
    // "played" lives through the whole script and gets no call but apply, which must therefore
    // also bring back setup values, for instance after a track is cleared, and refresh the world
    // transforms.
    Skeleton played(data), fresh(data);
    int frame = 0;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Set: ASSERT_TRUE(state.setAnimation(step.track, step.animation, step.loop)) << c.name; break;
        case Step::Add:
          ASSERT_TRUE(state.addAnimation(step.track, step.animation, step.loop, step.seconds)) << c.name;
          break;
        case Step::Clear: state.clearTrack(step.track); break;
        case Step::Advance:
          // The frame number runs on across the script's Advance steps, so a message counts from
          // the start of the case.
          for (int i = 0; i < step.frames; ++i, ++frame) {
            state.update(step.seconds);
            state.apply(played);
            // Comes after update, because it reads the tracks' times as they stand now.
            poseFromScratch(state, fresh);
            expectSamePose(played, fresh, std::string(c.name) + ", frame " + std::to_string(frame));
            // Stops at the first differing frame; later ones would mostly repeat the same message.
            if (::testing::Test::HasFailure()) return;
          }
          break;
      }
    }
  }
}

}  // namespace
}  // namespace eng
