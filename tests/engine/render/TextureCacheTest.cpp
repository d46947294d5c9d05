/*
 * Checks the texture cache with files written to a temporary folder: one texture for each file,
 * release of those nobody holds, failures that are remembered, and encrypted files that open once
 * the key is right. The cache is a single shared instance, so the tests reach it through a fixture
 * built on CacheReset. The key is handed over in four parts, and changing a part lets a failed
 * file be tried again.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/EncryptedTexture.h"
#include "RenderTestSupport.h"

namespace {

using eng::TextureCache;

class TextureCacheTest : public rendertest::CacheReset {
 protected:
  TextureCache& cache = *TextureCache::getInstance();
  rendertest::TempDir& dir = assets;

  void giveKey(const std::array<uint32_t, 4>& parts) {
    for (int i = 0; i < 4; ++i) cache.setEncryptionKeyPart(i, parts[static_cast<size_t>(i)]);
  }
  std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    return dir.writeBytes(name, bytes);
  }
};

TEST_F(TextureCacheTest, SamePathGivesTheSameTextureWithItsSize) {
  std::string path = dir.writePng("pics/a.png", rendertest::quarters(16));
  eng::Texture* first = cache.addImage("pics/a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.addImage("pics/a.png"), first);
  EXPECT_EQ(cache.addImage(path), first);  // the full path leads to the same file
  EXPECT_EQ(first->getPixelsWide(), 16);
  EXPECT_EQ(first->getContentSize(), eng::Size(16, 16));
  // Image rows count from the top, so (15, 0) is the top right corner.
  EXPECT_EQ(first->getImage().pixelAt(15, 0), rendertest::kGreen);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyTexturesNobodyHolds) {
  eng::RefPtr<eng::Texture> held = cache.addImage(dir.writePng("held.png", rendertest::quarters(4)));
  // The returned pointer is not kept, which leaves the cache as the only holder.
  cache.addImage(dir.writePng("loose.png", rendertest::quarters(4)));
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.getTextureCount(), 1u);
  EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
  EXPECT_EQ(cache.getTextureForKey("loose.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenFileIsLoggedOnceAndGivesNothing) {
  std::string broken = writeBytes("broken.png", {'j', 'u', 'n', 'k'});
  eng::LogCapture capture;
  // Asking three times yields one log line for each file: a failure is remembered.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    EXPECT_EQ(cache.addImage(broken), nullptr);
  }
  EXPECT_EQ(capture.count("absent.png: file not found"), 1);
  EXPECT_EQ(capture.count("broken.png"), 1);
}

TEST_F(TextureCacheTest, EncryptedFileLoadsOnceTheKeyIsGiven) {
  std::array<uint32_t, 4> parts = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
  std::vector<uint8_t> png = rendertest::quarters(8).encodePng();
  std::string path = writeBytes("Plist/TRUCK.pvr.ccz", eng::writeEncryptedTexture(png, eng::TextureKey::fromParts(parts)));

  eng::LogCapture capture;
  EXPECT_EQ(cache.addImage(path), nullptr);
  EXPECT_TRUE(capture.contains("no key has been given"));

  // Only the last part is wrong. The new message also proves that the earlier failure no longer
  // stands in the way.
  giveKey({parts[0], parts[1], parts[2], 0x0badf00du});
  EXPECT_EQ(cache.addImage(path), nullptr);
  EXPECT_TRUE(capture.contains("wrong key"));

  // The right last part: the file is tried again and opens.
  cache.setEncryptionKeyPart(3, parts[3]);
  eng::Texture* texture = cache.addImage(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getImage().pixelAt(0, 7), rendertest::kBlue);
}

}  // namespace
