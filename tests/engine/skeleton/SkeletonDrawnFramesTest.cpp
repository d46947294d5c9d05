// What two playing skeletons put into the draw queue, frame after frame,
// against a recording kept in tests/fixtures/skeletons/drawn-frames.txt.
// Changes to posing or drawing must leave the output as it was; a change
// meant to alter it writes the new frames beside the test binary
// (skeleton-drawn-frames.txt) for review before the recording is replaced.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "harness/DrawnFrames.h"

namespace eng {
namespace {

// Plays the arm (two tracks, mirrored, tinted) and the stalk (a looping clip
// restarted, a second track, a queued hand-over) and records some frames.
std::vector<std::string> playAndRecord() {
  auto armData = test::armData();
  armData->setPageSize(0, 64.f, 64.f);
  armData->setPageSize(1, 64.f, 64.f);
  auto stalkData = test::stalkData();
  stalkData->setPageSize(0, 64.f, 64.f);
  stalkData->setPageSize(1, 64.f, 64.f);

  auto root = Node::create();
  auto arm = SkeletonAnimation::createWithData(armData);
  arm->setPosition(300.f, 120.f);
  arm->setScaleX(-1.f);
  arm->setRotation(15.f);
  arm->setColor(Color3B{255, 200, 100});
  arm->setOpacity(200);
  arm->setAnimation(0, "wave", true);
  arm->setAnimation(1, "grab", true);
  root->addChild(arm);
  auto stalk = SkeletonAnimation::createWithData(stalkData);
  stalk->setPosition(-40.f, 60.f);
  stalk->setScale(1.3f);
  stalk->setAnimation(0, "sway", true);
  root->addChild(stalk);

  const std::set<int> recorded = {0, 9, 23, 41, 58, 64, 71, 77, 99, 130};
  std::vector<std::string> lines;
  DrawQueue queue;
  for (int frame = 0; frame <= 130; ++frame) {
    if (frame == 40) stalk->setAnimation(1, "hop", false);
    if (frame == 70) {
      stalk->setAnimation(0, "sway", false);
      stalk->addAnimation(0, "hop", true, 0.3f);
    }
    if (frame == 90) arm->setAnimation(0, "nod", true);
    // A long frame now and then, as a stall would give.
    float dt = frame % 17 == 5 ? 0.37f : 0.02f;
    if (frame > 0) {
      arm->update(dt);
      stalk->update(dt);
    }
    if (!recorded.count(frame)) continue;
    queue.clear();
    root->visit(queue, AffineTransform::identity());
    harness::recordDrawnFrame(queue, frame, lines);
  }
  return lines;
}

bool sameLine(const std::string& actual, const std::string& expected) {
  if (actual.rfind("v ", 0) != 0 || expected.rfind("v ", 0) != 0) return actual == expected;
  float a[4], e[4];
  int ac[4], ec[4];
  if (std::sscanf(actual.c_str(), "v %f %f %f %f %d %d %d %d", &a[0], &a[1], &a[2], &a[3], &ac[0], &ac[1], &ac[2],
                  &ac[3]) != 8 ||
      std::sscanf(expected.c_str(), "v %f %f %f %f %d %d %d %d", &e[0], &e[1], &e[2], &e[3], &ec[0], &ec[1],
                  &ec[2], &ec[3]) != 8)
    return false;
  // A few units in the last place of positions in the hundreds; a wrong
  // key or transform is off by whole units.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(a[i] - e[i]) > (i < 2 ? 1e-4f : 1e-6f) || ac[i] != ec[i]) return false;
  return true;
}

TEST(SkeletonDrawnFramesTest, PlaybackDrawsTheRecordedFrames) {
  setStderrLogging(false);
  std::vector<std::string> actual = playAndRecord();
  setStderrLogging(true);

  std::vector<std::string> expected =
      harness::readRecording(TG_SOURCE_DIR "/tests/fixtures/skeletons/drawn-frames.txt");
  ASSERT_FALSE(expected.empty()) << "the recording cannot be read";
  harness::expectRecordedFrames(actual, expected, TG_TEST_OUTPUT_DIR "/skeleton-drawn-frames.txt", sameLine);
}

}  // namespace
}  // namespace eng
