/*
 * Builds the small arm skeleton from the shared fixture and compares points pushed through the
 * bones' world transforms with positions worked out by hand. Each test makes its own skeleton, so
 * changes to bones or skins do not carry over. World transforms are ready after construction, but
 * a later change to a bone's local values shows only once the transforms are updated.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "SkeletonFixture.h"

namespace eng {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(SkeletonPoseTest, ChildBoneFollowsParentTranslationRotationAndOwnScale) {
  Skeleton skeleton(test::armData());
  const Bone& upper = skeleton.bones()[0];
  const Bone& lower = skeleton.bones()[1];
  // The upper bone points up (90 degrees counter-clockwise) from (10, 0).
  expectNear(upper.world.apply({0, 0}), {10, 0});
  expectNear(upper.world.apply({20, 0}), {10, 20});
  // The lower bone starts 20 along the upper one and doubles its own x.
  expectNear(lower.world.apply({0, 0}), {10, 20});
  // One unit of local x is doubled, then turned to point up: 20 + 2 = 22. The y axis is not scaled
  // and turns to point left, so (0, 1) lands at x = 10 - 1 = 9.
  expectNear(lower.world.apply({1, 0}), {10, 22});
  expectNear(lower.world.apply({0, 1}), {9, 20});
}

TEST(SkeletonPoseTest, ParentAnimationCarriesChildren) {
  Skeleton skeleton(test::armData());
  skeleton.bones()[0].rotation = 0.f;  // the arm now points right
  // Writing a rotation changes the local value alone; without this call the lower bone would still
  // be found at (10, 20).
  skeleton.updateWorldTransforms();
  expectNear(skeleton.bones()[1].world.apply({0, 0}), {30, 0});
  expectNear(skeleton.bones()[1].world.apply({1, 0}), {32, 0});
}

TEST(SkeletonPoseTest, LoadScaleMultipliesLengthsButNotBoneScales) {
  Skeleton skeleton(test::armData(0.5f));
  // Root offset and bone length are halved, 10 to 5 and 20 to 10, while the x scale stays 2, so
  // one local unit still adds 2.
  expectNear(skeleton.bones()[1].world.apply({0, 0}), {5, 10});
  expectNear(skeleton.bones()[1].world.apply({1, 0}), {5, 12});
}

TEST(SkeletonPoseTest, SkinChangeSwitchesAttachmentsAndFallsBackToDefault) {
  Skeleton skeleton(test::armData());
  const SkeletonData& data = skeleton.data();
  ASSERT_NE(skeleton.attachmentOf(0), nullptr);
  EXPECT_EQ(skeleton.attachmentOf(0)->pixels, Rect(0, 0, 16, 32));
  ASSERT_TRUE(skeleton.setSkin("red"));
  EXPECT_EQ(skeleton.attachmentOf(0)->pixels, Rect(16, 0, 16, 32));
  // "red" has no hand: the default skin's is shown.
  ASSERT_NE(skeleton.attachmentOf(1), nullptr);
  EXPECT_EQ(skeleton.attachmentOf(1)->pixels, Rect(0, 0, 8, 8));
  EXPECT_EQ(data.slots[1].attachment, data.findAttachmentName("hand"));
}

TEST(SkeletonPoseTest, AttachmentCornersSitAroundItsCentreInBoneSpace) {
  Skeleton skeleton(test::armData());
  const RegionAttachment* upper = skeleton.attachmentOf(0);
  ASSERT_NE(upper, nullptr);
  // Corner 0 is the lower left and corner 2 the one opposite: half of 16 x 32 on either side of
  // the centre.
  expectNear(upper->corners[0], {-8, -16});
  expectNear(upper->corners[2], {8, 16});
}

}  // namespace
}  // namespace eng
