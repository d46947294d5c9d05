/*
 * Plays clips on an AnimationState, applies the result to a Skeleton and checks bones, slots and
 * the current clip at chosen times. Time goes in through run, which updates the state in small
 * frames and writes the pose once at the end, so a change to the state shows in the skeleton only
 * after another run. The expected angles rest on "wave", which turns the upper bone by 40 degrees
 * over one second on top of its setup rotation of 90.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {
namespace {

// `_data` has to stay the first member: the skeleton and the state are initialised from it, in
// order of declaration.
class AnimationStateTest : public ::testing::Test {
 protected:
  SkeletonDataPtr _data = test::armData();
  Skeleton _skeleton{_data};
  AnimationState _state{_data};

  // Advances in 50 fps frames, as the game's clock does, plus what is left.
  void run(float seconds) {
    // The small addition keeps a quotient that comes out just under a whole number, such as
    // 14.9999, from being cut down to one frame less.
    int frames = static_cast<int>(seconds / 0.02f + 1e-3f);
    for (int i = 0; i < frames; ++i) _state.update(0.02f);
    float rest = seconds - frames * 0.02f;
    // Skips a rest that is only rounding error and may even be negative. For 1.25 s there are 62
    // frames and a real rest of 0.01 s.
    if (rest > 1e-5f) _state.update(rest);
    _state.apply(_skeleton);
  }
  float upperRotation() const { return _skeleton.bones()[0].rotation; }
  std::string currentName(int track = 0) const {
    // Null when nothing plays on the track, which the tests see as "(none)".
    const TrackEntry* entry = _state.getCurrent(track);
    return entry ? entry->clip->name : std::string("(none)");
  }
};

// Keys are offsets from the setup pose: half way through, 40 * 0.5 = 20 is added to 90 instead of
// replacing it.
TEST_F(AnimationStateTest, LinearKeysInterpolateOverSetupRotation) {
  ASSERT_TRUE(_state.setAnimation(0, "wave", false));
  run(0.5f);
  EXPECT_NEAR(upperRotation(), 90.f + 20.f, 1e-3f);
}

TEST_F(AnimationStateTest, LoopedAnimationWrapsAround) {
  _state.setAnimation(0, "wave", true);
  // 1.25 s wraps to 0.25 s, which is 40 * 0.25 = 10 degrees.
  run(1.25f);
  EXPECT_NEAR(upperRotation(), 90.f + 10.f, 1e-3f);
}

TEST_F(AnimationStateTest, AnimationPlayedOnceHoldsItsLastKey) {
  _state.setAnimation(0, "wave", false);
  run(1.6f);
  EXPECT_NEAR(upperRotation(), 90.f + 40.f, 1e-3f);
}

// The two times lie close on either side of a key. The value must jump from 20 to 24, with nothing
// in between.
TEST_F(AnimationStateTest, SteppedKeyHoldsUntilTheNextKey) {
  _state.setAnimation(0, "grab", false);
  run(0.48f);
  EXPECT_NEAR(_skeleton.bones()[1].x, 20.f, 1e-4f);
  run(0.04f);
  EXPECT_NEAR(_skeleton.bones()[1].x, 24.f, 1e-4f);
}

// Colour is blended between keys while the attachment switches at once, some time between 0.24 s
// and 0.54 s.
TEST_F(AnimationStateTest, SlotTimelinesChangeColourAndAttachment) {
  _state.setAnimation(0, "grab", false);
  run(0.24f);
  EXPECT_EQ(_skeleton.slots()[1].attachment, _data->findAttachmentName("hand"));
  EXPECT_NEAR(_skeleton.slots()[1].color.g, 0.52f, 0.01f);
  run(0.3f);
  EXPECT_EQ(_skeleton.slots()[1].attachment, _data->findAttachmentName("fist"));
  EXPECT_NEAR(_skeleton.slots()[1].color.a, 0.f, 1e-4f);
}

// The delay counts from the start of the animation before it, so "nod" is replaced at 0.5 s even
// though it loops and would never end by itself.
TEST_F(AnimationStateTest, QueuedAnimationStartsItsDelayAfterThePreviousOneStarts) {
  _state.setAnimation(0, "nod", true);
  _state.addAnimation(0, "wave", false, 0.5f);
  run(0.46f);
  EXPECT_EQ(currentName(), "nod");
  run(0.3f);  // 0.76 s: wave has played 0.26 s
  EXPECT_EQ(currentName(), "wave");
  EXPECT_NEAR(_state.getCurrent(0)->time, 0.26f, 1e-3f);
  EXPECT_NEAR(upperRotation(), 90.f + 40.f * 0.26f, 0.01f);
}

// With nothing before it, the first delay counts from now: wave runs from 1 s. nod's 2 s count
// from that start and not from wave's end at 2 s, so it begins at 3 s.
TEST_F(AnimationStateTest, AnimationAddedToAnEmptyTrackWaitsItsDelayInSetupPose) {
  _state.addAnimation(0, "wave", false, 1.f);
  _state.addAnimation(0, "nod", true, 2.f);
  run(0.9f);
  EXPECT_NEAR(upperRotation(), 90.f, 1e-4f);
  run(0.6f);  // 1.5 s: wave half way
  EXPECT_EQ(currentName(), "wave");
  EXPECT_NEAR(upperRotation(), 90.f + 20.f, 0.01f);
  run(1.6f);  // 3.1 s: nod started 2 s after wave did
  EXPECT_EQ(currentName(), "nod");
  EXPECT_NEAR(_state.getCurrent(0)->time, 0.1f, 1e-3f);
}

// A delay of 0 does not mean at once: nod waits for wave to finish at 1 s, which the two runs
// enclose at 0.98 s and 1.02 s.
TEST_F(AnimationStateTest, NonPositiveDelayQueuesAtThePreviousEnd) {
  _state.setAnimation(0, "wave", false);
  _state.addAnimation(0, "nod", false, 0.f);
  run(0.98f);
  EXPECT_EQ(currentName(), "wave");
  run(0.04f);
  EXPECT_EQ(currentName(), "nod");
}

TEST_F(AnimationStateTest, ClearingTracksReturnsToSetupPoseAndDropsTheQueue) {
  _state.setAnimation(0, "wave", true);
  _state.addAnimation(0, "nod", true, 0.5f);
  _state.setAnimation(1, "grab", true);
  run(0.3f);
  _state.clearTrack(1);
  // Clearing changes only the state; this step applies it, and the slot goes back to its setup
  // attachment. Track 0 plays on.
  run(0.02f);
  EXPECT_EQ(currentName(1), "(none)");
  EXPECT_EQ(_skeleton.slots()[1].attachment, _data->findAttachmentName("hand"));
  EXPECT_NE(upperRotation(), 90.f);
  _state.clearTracks();
  // Long enough for the queued nod to have started, so an empty track shows that the queue went
  // too.
  run(1.f);
  EXPECT_EQ(currentName(0), "(none)");
  EXPECT_NEAR(upperRotation(), 90.f, 1e-4f);
}

// At the end track 0's wave is at 0.75 s, which would give 30 degrees, and track 1's at 0.25 s,
// which gives 10. The expected 10 shows that the higher track replaces the lower one and is not
// added to it.
TEST_F(AnimationStateTest, HigherTrackWinsForWhatBothKey) {
  _state.setAnimation(0, "wave", true);
  _state.setAnimation(1, "grab", false);
  run(0.5f);
  _state.setAnimation(1, "wave", false);
  run(0.25f);
  EXPECT_NEAR(upperRotation(), 90.f + 10.f, 0.01f);                               // track 1's wave
  EXPECT_EQ(_skeleton.slots()[1].attachment, _data->findAttachmentName("hand"));  // nobody keys it now
}

TEST_F(AnimationStateTest, TimeScaleSpeedsTracksUp) {
  _state.setTimeScale(2.f);
  _state.setAnimation(0, "wave", false);
  // 0.25 s at double speed is 0.5 s of the clip, hence 20 degrees.
  run(0.25f);
  EXPECT_NEAR(upperRotation(), 90.f + 20.f, 0.01f);
}

// The listener starts another clip while the state is inside its update. The completion is heard
// first and then the end of the clip being replaced. grab plays for only about 0.2 s, too short to
// add an entry of its own.
TEST_F(AnimationStateTest, ListenersHearCompletionsAndEndsAndMayChangeTheState) {
  std::vector<std::string> heard;
  _state.setCompleteListener([&](int track, const std::string& name) {
    heard.push_back("complete " + std::to_string(track) + " " + name);
    if (name == "wave") _state.setAnimation(0, "grab", false);
  });
  _state.setEndListener([&](int track, const std::string& name) {
    heard.push_back("end " + std::to_string(track) + " " + name);
  });
  _state.setAnimation(0, "wave", false);
  run(1.1f);
  EXPECT_EQ(currentName(), "grab");
  run(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"complete 0 wave", "end 0 wave"}));
}

// A refused call returns false and must not disturb what is playing. The negative track is refused
// although its clip exists, so "dance" is logged twice and not three times.
TEST_F(AnimationStateTest, UnknownAnimationIsLoggedAndLeavesTheTrackAlone) {
  LogCapture log;
  _state.setAnimation(0, "wave", true);
  EXPECT_FALSE(_state.setAnimation(0, "dance", true));
  EXPECT_FALSE(_state.addAnimation(0, "dance", true, 1.f));
  EXPECT_FALSE(_state.setAnimation(-1, "wave", true));
  EXPECT_EQ(log.count("no animation \"dance\""), 2);
  EXPECT_TRUE(log.contains("arm.json"));
  EXPECT_EQ(currentName(), "wave");
}

}  // namespace
}  // namespace eng
