/*
 * Loads the bunny skeleton from fixture files and checks what reading from disk adds to parsing:
 * finding page images, drawing without them, and sharing data between nodes. A test that needs a
 * page texture registers it in the texture cache before creating the node; the others run with the
 * page missing and use its log message to count reads. The sharing tests follow the data from
 * first load through release to reload. Search paths and textures are global state, reset around
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace eng {
namespace {

class SkeletonFilesTest : public ::testing::Test {
 protected:
  // Without the reset a texture registered by one test would satisfy the page lookup of the next,
  // and the missing-page message would not appear.
  void SetUp() override {
    TextureCache::getInstance()->reset();
    FileUtils::getInstance()->addSearchPath(TG_SOURCE_DIR "/tests/fixtures");
  }
  void TearDown() override {
    FileUtils::getInstance()->reset();
    TextureCache::getInstance()->reset();
  }
  static DrawQueue drawn(Node& node) {
    DrawQueue queue;
    node.visit(queue, AffineTransform::identity());
    return queue;
  }
};

TEST_F(SkeletonFilesTest, PageImagesAreFoundBesideTheAtlasAndGiveTextureCoordinates) {
  // The atlas calls its page "bunny.png"; the name used here puts it in the atlas's own folder. It
  // must be registered before the skeleton is created, since the fixtures hold no such image. The
  // blank picture matters only for its size and identity.
  Texture* page = TextureCache::getInstance()->addImage(Image(256, 256, Color4B{}), "fx/bunny.png");
  ASSERT_NE(page, nullptr);
  auto bunny = SkeletonAnimation::createWithJsonFile("fx/bunny.json", "fx/bunny.atlas", 1.f);
  DrawQueue queue = drawn(*bunny);
  ASSERT_FALSE(queue.commands().empty());
  EXPECT_EQ(queue.commands()[0].texture, page);
  // The first slot is a leg: region (64, 100, 30, 40) of the 256 x 256 page.
  EXPECT_NEAR(queue.vertices()[0].uv.x, 64.f / 256.f, 1e-6f);
  // Image rows count downwards, so the first corner, at the bottom of the picture, has the larger
  // v: (100 + 40) / 256. The opposite corner, checked next, lies on the region's top row at 100 /
  // 256.
  EXPECT_NEAR(queue.vertices()[0].uv.y, 140.f / 256.f, 1e-6f);
  EXPECT_NEAR(queue.vertices()[2].uv.y, 100.f / 256.f, 1e-6f);
}

TEST_F(SkeletonFilesTest, MissingPageIsLoggedAndTheShapesStillDraw) {
  LogCapture log;
  auto bunny = SkeletonAnimation::createWithJsonFile("fx/bunny.json", "fx/bunny.atlas", 1.f);
  DrawQueue queue = drawn(*bunny);
  EXPECT_TRUE(log.contains("fx/bunny.atlas: page \"bunny.png\" cannot be loaded"));
  // Eight quads of four vertices. The shapes come from the skeleton file, so a missing image costs
  // the texture but no geometry.
  ASSERT_EQ(queue.vertices().size(), 4u * 8u);
  EXPECT_EQ(queue.commands()[0].texture, nullptr);
}

// Skeletons of one file share its data (SkeletonDataCache).
constexpr const char* kJson = "fx/bunny.json";
constexpr const char* kAtlas = "fx/bunny.atlas";

// The right arm's turn from its setup angle (the clip's keys add to it).
float armAngle(SkeletonAnimation& skeleton) {
  const Skeleton& posed = skeleton.getSkeleton();
  // One index serves both lists used below, the node's posed bones and the setup bones in the
  // shared data.
  const size_t arm = static_cast<size_t>(posed.data().findBone("armR"));
  // Taking off the setup angle leaves what the clip added, so a key of 70 reads as 70 whatever
  // angle the arm rests at.
  return posed.bones()[arm].rotation - posed.data().bones[arm].rotation;
}

TEST_F(SkeletonFilesTest, SkeletonsOfOneFileShareTheDataAndStillPlayOnTheirOwn) {
  LogCapture log;
  auto first = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  ASSERT_FALSE(first->getSkeleton().data().bones.empty());
  // The same object, not merely equal data; the single log line checked next confirms that the
  // second node caused no further read.
  EXPECT_EQ(&first->getSkeleton().data(), &second->getSkeleton().data());
  // The page is missing from the fixtures: one read of the files, one line.
  EXPECT_EQ(log.count("cannot be loaded"), 1);

  first->setAnimation(0, "wave", true);
  second->setAnimation(0, "wave", true);
  first->update(0.3f);   // the right arm's key of 70 degrees
  // A different time on the same clip: if playback state lived in the shared data, this update
  // would also move the first node's arm.
  second->update(0.6f);  // its key of 10
  EXPECT_NEAR(armAngle(*first), 70.f, 1e-3f);
  EXPECT_NEAR(armAngle(*second), 10.f, 1e-3f);
  // Changing one node's skin must not disturb the other's pose.
  second->setSkin("brown");
  EXPECT_NEAR(armAngle(*first), 70.f, 1e-3f);
}

TEST_F(SkeletonFilesTest, TheDataGoesWithItsLastHolder) {
  auto first = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  SkeletonDataCache* cache = SkeletonDataCache::getInstance();
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
  // Dropping one of two holders must not release the data; dropping the last one must, and the
  // count then returns to zero.
  first = nullptr;
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
  second = nullptr;
  EXPECT_FALSE(cache->isHeld(kJson, kAtlas, 1.f));
  EXPECT_EQ(cache->heldCount(), 0u);

  // Read again on the next use.
  LogCapture log;
  auto again = SkeletonAnimation::createWithJsonFile(kJson, kAtlas, 1.f);
  EXPECT_EQ(log.count("cannot be loaded"), 1);
  EXPECT_TRUE(cache->isHeld(kJson, kAtlas, 1.f));
}

TEST_F(SkeletonFilesTest, AnotherScaleIsOtherData) {
  SkeletonDataPtr normal = SkeletonDataCache::getInstance()->get(kJson, kAtlas, 1.f);
  SkeletonDataPtr half = SkeletonDataCache::getInstance()->get(kJson, kAtlas, 0.5f);
  ASSERT_NE(normal, half);
  const int body = normal->findBone("body");
  // A missing bone gives a negative index, which the cast below would turn into a huge one, so the
  // test stops here first.
  ASSERT_GE(body, 0);
  // The scale is applied to bone positions at load time, which is why data of one scale cannot
  // serve another.
  EXPECT_FLOAT_EQ(half->bones[static_cast<size_t>(body)].y, normal->bones[static_cast<size_t>(body)].y * 0.5f);
  EXPECT_EQ(SkeletonDataCache::getInstance()->get(kJson, kAtlas, 0.5f), half);
}

TEST_F(SkeletonFilesTest, AMissingFileIsNotKeptAndIsTriedAgain) {
  LogCapture log;
  auto first = SkeletonAnimation::createWithJsonFile("fx/none.json", kAtlas, 1.f);
  auto second = SkeletonAnimation::createWithJsonFile("fx/none.json", kAtlas, 1.f);
  EXPECT_TRUE(first->getSkeleton().data().bones.empty());
  // The two nodes still exist, so this shows that the empty result of a failed load was never
  // entered. Each creation therefore tries the file again and logs it.
  EXPECT_FALSE(SkeletonDataCache::getInstance()->isHeld("fx/none.json", kAtlas, 1.f));
  EXPECT_EQ(log.count("fx/none.json"), 2);
}

}  // namespace
}  // namespace eng
