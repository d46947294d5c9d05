#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {

class SkeletonFilesTest : public ::testing::Test {
 protected:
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
  Texture* page = TextureCache::getInstance()->addImage(Image(256, 256, Color4B{}), "fx/bunny.png");
  ASSERT_NE(page, nullptr);
  auto bunny = SkeletonAnimation::createWithJsonFile("fx/bunny.json", "fx/bunny.atlas", 1.f);
  DrawQueue queue = drawn(*bunny);
  ASSERT_FALSE(queue.commands().empty());
  EXPECT_EQ(queue.commands()[0].texture, page);
  // The first slot is a leg: region (64, 100, 30, 40) of the 256 x 256 page.
  EXPECT_NEAR(queue.vertices()[0].uv.x, 64.f / 256.f, 1e-6f);
  EXPECT_NEAR(queue.vertices()[0].uv.y, 140.f / 256.f, 1e-6f);
  EXPECT_NEAR(queue.vertices()[2].uv.y, 100.f / 256.f, 1e-6f);
}

TEST_F(SkeletonFilesTest, MissingPageIsLoggedAndTheShapesStillDraw) {
  LogCapture log;
  auto bunny = SkeletonAnimation::createWithJsonFile("fx/bunny.json", "fx/bunny.atlas", 1.f);
  DrawQueue queue = drawn(*bunny);
  EXPECT_TRUE(log.contains("fx/bunny.atlas: page \"bunny.png\" cannot be loaded"));
  ASSERT_EQ(queue.vertices().size(), 4u * 8u);
  EXPECT_EQ(queue.commands()[0].texture, nullptr);
}

}  // namespace
}  // namespace eng
