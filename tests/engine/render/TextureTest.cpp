// Where a texture's pixels live: in memory until a renderer holds its copy,
// then only there for a picture that can be decoded again, and made again
// when the renderer loses its copies.

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

using eng::RefPtr;
using eng::Texture;
using eng::TextureCache;
using namespace rendertest;

// 16 x 16 pixels of four bytes each.
constexpr size_t kQuartersBytes = 16 * 16 * 4;

// Made on first use and never destroyed, so the tests here share one renderer and the copies it
// holds.
rendertest::Canvas& canvas() {
  static rendertest::Canvas& shared = *new rendertest::Canvas(32, 32);
  return shared;
}

// The 16 x 16 quarters picture centred on the 32 x 32 canvas.
eng::Image drawCentred(Texture* texture) {
  // The picture covers 8..24 both ways, which puts the middles of its quarters at 12 and 20.
  RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture);
  sprite->setPosition(16, 16);
  RefPtr<eng::Node> root = eng::Node::create();
  root->addChild(sprite);
  return canvas().draw(root);
}

// The trace adds `when` to each failure, as a test may draw more than once.
void expectQuarters(const eng::Image& frame, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_PIXEL(frame, 12, 20, kRed);
  EXPECT_PIXEL(frame, 20, 20, kGreen);
  EXPECT_PIXEL(frame, 12, 12, kBlue);
  EXPECT_PIXEL(frame, 20, 12, kWhite);
}

// Decides what may be dropped: a file can be decoded again, while a picture made in memory has no
// other source than its own pixels.
enum class Made { FromFile, InMemory };

struct PixelLifeCase {
  const char* name;
  Made made;
  Uint32 reset;  // the platform's event that the renderer's copies are lost
};
void PrintTo(const PixelLifeCase& c, std::ostream* os) { *os << c.name; }

class TexturePixelsTest : public CacheReset, public ::testing::WithParamInterface<PixelLifeCase> {
 protected:
  // A failed assertion here also keeps the test body from running, so the tests can use the canvas
  // and texture without checking them.
  void SetUp() override {
    CacheReset::SetUp();
    ASSERT_TRUE(canvas().isOpen());
    if (GetParam().made == Made::FromFile) {
      assets.writePng("pics/q.png", quarters(16));
      texture = cache.addImage("pics/q.png");
    } else {
      texture = cache.addImage(quarters(16), "made in memory");
    }
    ASSERT_NE(texture, nullptr);
  }
  // Whether the pixels must still be in memory once the renderer has its copy.
  bool keepsPixels() const { return GetParam().made == Made::InMemory; }

  TextureCache& cache = *TextureCache::getInstance();
  RefPtr<Texture> texture;
};

TEST_P(TexturePixelsTest, DrawnTextureKeepsItsSizeAndOnlyThePixelsItCannotReadAgain) {
  // Before the first draw both kinds hold their pixels; the draw is what hands them to the
  // renderer.
  EXPECT_TRUE(texture->hasPixels());
  EXPECT_EQ(cache.getCpuPixelBytes(), kQuartersBytes);
  EXPECT_EQ(cache.getTextureBytes(), kQuartersBytes);

  expectQuarters(drawCentred(texture), "first draw");

  EXPECT_EQ(texture->hasPixels(), keepsPixels());
  EXPECT_EQ(cache.getCpuPixelBytes(), keepsPixels() ? kQuartersBytes : 0u);
  // Held by the renderer now: still the texture's bytes.
  EXPECT_EQ(cache.getTextureBytes(), kQuartersBytes);
  // Read while a file's pixels are gone, so the size has to be stored apart from them. The call to
  // getImage comes last because it brings the pixels back.
  EXPECT_EQ(texture->getPixelsWide(), 16);
  EXPECT_EQ(texture->getPixelsHigh(), 16);
  EXPECT_EQ(texture->getContentSize(), eng::Size(16, 16));
  // Asked for, the pixels are there again.
  EXPECT_EQ(texture->getImage().pixelAt(15, 0), kGreen);
}

TEST_P(TexturePixelsTest, LostRendererCopyIsMadeAgainWithTheRightPixels) {
  // The renderer has no copy to spoil until the texture has been drawn once.
  drawCentred(texture);
  canvas().spoilCopyOf(texture);
  // Unreported, the spoilt copy is what is drawn: the check below can tell.
  EXPECT_PIXEL(drawCentred(texture), 12, 20, kMagenta);

  // Reporting the loss must make the next draw upload afresh: from the kept pixels, or by decoding
  // the file again, after which they are dropped once more.
  Canvas::reportReset(GetParam().reset);
  expectQuarters(drawCentred(texture), "after the reset");
  EXPECT_EQ(texture->hasPixels(), keepsPixels());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TexturePixelsTest,
    ::testing::Values(PixelLifeCase{"FileAfterDeviceReset", Made::FromFile, SDL_RENDER_DEVICE_RESET},
                      PixelLifeCase{"FileAfterTargetsReset", Made::FromFile, SDL_RENDER_TARGETS_RESET},
                      PixelLifeCase{"MemoryAfterDeviceReset", Made::InMemory, SDL_RENDER_DEVICE_RESET}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheReset, TextureDecodedOnFirstUseHoldsNothingUntilAsked) {
  int decodes = 0;
  // The size is given up front, so the texture can be laid out before anything is decoded.
  RefPtr<Texture> texture = Texture::createDecodedOnFirstUse(
      16, 16,
      [&decodes] {
        ++decodes;
        return quarters(16);
      },
      "later.png");
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_EQ(texture->getCpuPixelBytes(), 0u);
  EXPECT_EQ(texture->getContentSize(), eng::Size(16, 16));
  EXPECT_EQ(decodes, 0);

  // Two reads cost one decode, as the pixels stay in memory after the first.
  EXPECT_EQ(texture->getImage().pixelAt(0, 15), kBlue);
  EXPECT_EQ(texture->getImage().pixelAt(15, 15), kWhite);
  EXPECT_EQ(decodes, 1);
  texture->dropPixels();
  EXPECT_EQ(texture->getCpuPixelBytes(), 0u);
}

TEST_F(CacheReset, SourceThatFailsOrGivesAnotherSizeIsToldOnceAndGivesNothing) {
  struct Case {
    const char* name;
    eng::Image decoded;
    const char* logged;  // nullptr: the source says why itself
  };
  // An empty image stands for a source that failed. The second source gives 8 x 8 where 16 x 16
  // was promised, and is turned down just the same.
  for (const Case& c : {Case{"fails", eng::Image(), nullptr},
                        Case{"another size", quarters(8), "decoded as 8x8, but it is 16x16"}}) {
    SCOPED_TRACE(c.name);
    int decodes = 0;
    RefPtr<Texture> texture = Texture::createDecodedOnFirstUse(
        16, 16,
        [&] {
          ++decodes;
          return c.decoded;
        },
        "odd.png");
    eng::LogCapture capture;
    // A failed source is not asked again: three calls, one decode, and an empty image each time.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(texture->getImage().isEmpty());
    EXPECT_EQ(decodes, 1);
    if (c.logged) {
      EXPECT_EQ(capture.count(c.logged), 1);
    }
    // The promised size outlives the failure, so layout does not shift.
    EXPECT_EQ(texture->getContentSize(), eng::Size(16, 16));
  }
}

}  // namespace
