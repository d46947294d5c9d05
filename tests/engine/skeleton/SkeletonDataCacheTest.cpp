/*
 * Checks how nodes and direct callers share loaded skeleton data through the cache. Data is found
 * by skeleton path, atlas path and scale; it stays available while something holds it and is read
 * again afterwards. The texture cache and file search paths are process-wide, so the fixture
 * resets them around each test. Log counts serve as the measure of how often files were really
 * read.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {

constexpr const char* kJson = "fx/bunny.json";
constexpr const char* kAtlas = "fx/bunny.atlas";

class SkeletonDataCacheTest : public ::testing::Test {
 protected:
  // Emptying the texture cache makes each test try the page image afresh, which the log counts
  // rely on. The search path lets the relative "fx/" names resolve.
  void SetUp() override {
    TextureCache::getInstance()->reset();
    FileUtils::getInstance()->addSearchPath(TG_SOURCE_DIR "/tests/fixtures");
  }
  void TearDown() override {
    FileUtils::getInstance()->reset();
    TextureCache::getInstance()->reset();
  }
  static float armAngle(SkeletonAnimation& skeleton) {
    const Skeleton& posed = skeleton.getSkeleton();
    // The index found in the shared data also fits the node's own posed bones, as both lists have
    // the same order.
    return posed.bones()[static_cast<size_t>(posed.data().findBone("armR"))].rotation;
  }
};

TEST_F(SkeletonDataCacheTest, SkeletonsOfOneFileShareTheDataAndStillPlayOnTheirOwn) {
  LogCapture log;
  auto first = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  ASSERT_FALSE(first->getSkeleton().data().bones.empty());
  // Compares addresses: equal content in two copies would not pass.
  EXPECT_EQ(&first->getSkeleton().data(), &second->getSkeleton().data());
  // The page is missing from the fixtures: one read of the files, one line.
  EXPECT_EQ(log.count("cannot be loaded"), 1);

  first->setAnimation(0, "wave", true);
  second->setAnimation(0, "wave", true);
  first->update(0.3f);   // the right arm's key of 70 degrees
  second->update(0.6f);  // its key of 10
  EXPECT_NEAR(armAngle(*first), 70.f, 1e-3f);
  EXPECT_NEAR(armAngle(*second), 10.f, 1e-3f);
  second->setSkin("brown");
  EXPECT_NEAR(armAngle(*first), 70.f, 1e-3f);
}

TEST_F(SkeletonDataCacheTest, TheDataGoesWithItsLastHolder) {
  auto first = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  SkeletonDataCache* cache = SkeletonDataCache::getInstance();
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
  first = nullptr;
  // The second node still holds the data. The query itself must not keep it alive, or the check
  // after the next release would fail.
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
  second = nullptr;
  EXPECT_FALSE(cache->isHeld(kJson, kAtlas, 1.f));
  EXPECT_EQ(cache->heldCount(), 0u);

  // Read again on the next use.
  LogCapture log;
  // The capture was opened after the first loads, so the single message counted below comes from
  // this reload.
  auto again = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  EXPECT_EQ(log.count("cannot be loaded"), 1);
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
}

TEST_F(SkeletonDataCacheTest, AnotherScaleIsOtherData) {
  SkeletonDataPtr normal = SkeletonDataCache::getInstance()->get(kJson, kAtlas, 1.f);
  SkeletonDataPtr half = SkeletonDataCache::getInstance()->get(kJson, kAtlas, 0.5f);
  // Both pointers stay held to the end of the test, so the last lookup can return the very same
  // object.
  ASSERT_NE(normal, half);
  const int body = normal->findBone("body");
  ASSERT_GE(body, 0);
  EXPECT_FLOAT_EQ(half->bones[static_cast<size_t>(body)].y, normal->bones[static_cast<size_t>(body)].y * 0.5f);
  EXPECT_EQ(SkeletonDataCache::getInstance()->get(kJson, kAtlas, 0.5f), half);
}

TEST_F(SkeletonDataCacheTest, AMissingFileIsNotKeptAndIsTriedAgain) {
  LogCapture log;
  auto first = SkeletonAnimation::createWithJsonFile("fx/none.json", kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile("fx/none.json", kAtlas, 1.f);
  EXPECT_TRUE(first->getSkeleton().data().bones.empty());
  // Both nodes are still alive here, so the data is absent because a failed load is not kept, not
  // because its holders went away. The count of two below shows one attempt per node.
  EXPECT_FALSE(SkeletonDataCache::getInstance()->isHeld("fx/none.json", kAtlas, 1.f));
  EXPECT_EQ(log.count("fx/none.json"), 2);
}

}  // namespace
}  // namespace eng
