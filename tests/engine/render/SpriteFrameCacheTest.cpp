#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "RenderTestSupport.h"

namespace {

using eng::SpriteFrameCache;
using eng::Value;
using eng::ValueMap;

ValueMap frameDict(const char* rect, bool rotated, const char* offset, const char* sourceSize) {
  return ValueMap{{"frame", Value(rect)},
                  {"rotated", Value(rotated)},
                  {"offset", Value(offset)},
                  {"sourceColorRect", Value("{{0,0},{0,0}}")},
                  {"sourceSize", Value(sourceSize)}};
}

ValueMap atlas(ValueMap frames) {
  return ValueMap{{"frames", Value(std::move(frames))},
                  {"metadata", Value(ValueMap{{"format", Value(2)},
                                              {"textureFileName", Value("VEHICLE.png")},
                                              {"size", Value("{64,32}")}})}};
}

class SpriteFrameCacheTest : public rendertest::CacheReset {
 protected:
  SpriteFrameCache& cache = *SpriteFrameCache::getInstance();
  eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(eng::Image(64, 32), "VEHICLE.png");
};

TEST_F(SpriteFrameCacheTest, ReadsRectRotationOffsetAndSourceSize) {
  cache.addSpriteFramesWithDictionary(
      atlas({{"wheel.png", Value(frameDict("{{2,4},{20,10}}", true, "{1.5,-2}", "{24,16}"))},
             {"door.png", Value(frameDict("{{30,0},{8,8}}", false, "{0,0}", "{8,8}"))}}),
      texture, "Plist/VEHICLE.plist");
  eng::SpriteFrame* wheel = cache.getSpriteFrameByName("wheel.png");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getTexture(), texture.get());
  EXPECT_EQ(wheel->getRect(), eng::Rect(2, 4, 20, 10));
  EXPECT_TRUE(wheel->isRotated());
  EXPECT_EQ(wheel->getOffset(), eng::Vec2(1.5f, -2.f));
  EXPECT_EQ(wheel->getOriginalSize(), eng::Size(24, 16));
  EXPECT_FALSE(cache.getSpriteFrameByName("door.png")->isRotated());
  EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("Plist/VEHICLE.plist"));
}

TEST_F(SpriteFrameCacheTest, FrameOutsideItsTextureIsRefusedAndNamed) {
  eng::LogCapture capture;
  // Rotated, this 10-wide frame needs 20 rows from y = 20: past the 32 rows.
  cache.addSpriteFramesWithDictionary(
      atlas({{"tall.png", Value(frameDict("{{0,20},{20,10}}", true, "{0,0}", "{20,10}"))},
             {"bad.png", Value(frameDict("{{0,0}}", false, "{0,0}", "{1,1}"))},
             {"fine.png", Value(frameDict("{{0,20},{20,10}}", false, "{0,0}", "{20,10}"))}}),
      texture, "a.plist");
  EXPECT_EQ(cache.findSpriteFrame("tall.png"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("bad.png"), nullptr);
  EXPECT_NE(cache.findSpriteFrame("fine.png"), nullptr);
  EXPECT_TRUE(capture.contains("a.plist: frame tall.png lies outside"));
  EXPECT_TRUE(capture.contains("a.plist: frame bad.png"));
}

TEST_F(SpriteFrameCacheTest, UnknownNameIsLoggedOncePerName) {
  eng::LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.getSpriteFrameByName("ghost.png"), nullptr);
  EXPECT_EQ(capture.count("sprite frame ghost.png: not in the cache"), 1);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasLeavesTheOthers) {
  cache.addSpriteFramesWithDictionary(atlas({{"a.png", Value(frameDict("{{0,0},{4,4}}", false, "{0,0}", "{4,4}"))}}),
                                      texture, "one.plist");
  cache.addSpriteFramesWithDictionary(atlas({{"b.png", Value(frameDict("{{4,0},{4,4}}", false, "{0,0}", "{4,4}"))}}),
                                      texture, "two.plist");
  cache.removeSpriteFramesFromFile("one.plist");
  EXPECT_EQ(cache.findSpriteFrame("a.png"), nullptr);
  EXPECT_NE(cache.findSpriteFrame("b.png"), nullptr);
  EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("one.plist"));
}

}  // namespace
