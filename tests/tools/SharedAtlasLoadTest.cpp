// The four shared atlases load through the engine's caches the way the
// loading scene loads them, the encrypted one with the deployment's key.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

// The caches are singletons shared by the whole process, so they are reset before a test as well
// as after it. The asset root is set after the reset, so that the reset cannot undo it.
class SharedAtlasLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    reset();
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  }
  void TearDown() override { reset(); }
  static void reset() {
    eng::SpriteFrameCache::getInstance()->reset();
    eng::TextureCache::getInstance()->reset();
    eng::FileUtils::getInstance()->reset();
  }
};

TEST_F(SharedAtlasLoadTest, EveryFrameOfTheFourAtlasesHasItsTexture) {
  const auto settings = eng::DeploymentSettings::loadFromFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
  // The key parts are optional and are dereferenced in the loop below.
  ASSERT_TRUE(settings.textureKeyParts());
  for (int i = 0; i < 4; ++i) {
    // The four parts go in before the first sheet is added, because an encrypted texture can be
    // decoded only with the whole key.
    eng::TextureCache::getInstance()->setEncryptionKeyPart(i, (*settings.textureKeyParts())[static_cast<size_t>(i)]);
  }
  eng::LogCapture log;
  auto* cache = eng::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("Plist/TRUCK.plist", "Plist/TRUCK.pvr.ccz");
  cache->addSpriteFramesWithFile("Plist/VEHICLE.plist", "Plist/VEHICLE.png");
  cache->addSpriteFramesWithFile("Plist/TRUCK_CHAR.plist", "Plist/TRUCK_CHAR.png");
  cache->addSpriteFramesWithFile("Home/spriteSmall.plist", "Home/spriteSmall.png");
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Frames are looked up by name alone, without their sheet.
  for (const char* frame : {"stone1.png", "Car.png", "ConcreteMixerTruck.png", "rabbit.png", "shadow_bg.png"}) {
    eng::SpriteFrame* found = cache->findSpriteFrame(frame);
    ASSERT_NE(found, nullptr) << frame;
    EXPECT_NE(found->getTexture(), nullptr) << frame;
  }
}

}  // namespace
