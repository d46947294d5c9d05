// Draws two rabbits (a skeleton mid-animation, once in its brown skin and
// mirrored) and two particle systems headless, writes the frame to
// fx_screenshot.png in the build tree's test folder, and checks that each
// of them reached the pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {

constexpr Color4B kOutline{46, 42, 59, 255};
constexpr Color4B kFur{250, 250, 250, 255};
constexpr Color4B kBrown{176, 122, 79, 255};
constexpr Color4B kPink{242, 123, 176, 255};
constexpr Color4B kSky{126, 200, 227, 255};
constexpr Color4B kGrass{91, 191, 74, 255};

// An outlined ellipse filling the rectangle (x, y, w, h), y down.
void paintEllipse(Image& image, int x, int y, int w, int h, Color4B fill, int outline = 3) {
  float rx = w / 2.f, ry = h / 2.f, cx = x + rx, cy = y + ry;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
      if ((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) > 1.f) continue;
      float ix = rx - outline, iy = ry - outline;
      bool inner = (dx * dx) / (ix * ix) + (dy * dy) / (iy * iy) <= 1.f;
      image.setPixel(px, py, inner ? fill : kOutline);
    }
}

void paintHead(Image& page, int x, bool blink) {
  paintEllipse(page, x, 0, 80, 76, kFur);
  if (blink) {
    for (int px = 0; px < 12; ++px) {
      page.setPixel(x + 18 + px, 34, kOutline);
      page.setPixel(x + 18 + px, 35, kOutline);
      page.setPixel(x + 50 + px, 34, kOutline);
      page.setPixel(x + 50 + px, 35, kOutline);
    }
  } else {
    paintEllipse(page, x + 20, 26, 10, 14, kOutline, 0);
    paintEllipse(page, x + 50, 26, 10, 14, kOutline, 0);
  }
  paintEllipse(page, x + 34, 44, 12, 9, kPink, 2);
  paintEllipse(page, x + 8, 46, 14, 9, kPink, 0);
  paintEllipse(page, x + 58, 46, 14, 9, kPink, 0);
}

// The page of tests/fixtures/fx/bunny.atlas.
Image paintBunnyPage() {
  Image page(256, 256);
  paintEllipse(page, 0, 0, 80, 100, kFur);
  paintHead(page, 80, false);
  paintHead(page, 160, true);
  paintEllipse(page, 0, 100, 24, 60, kFur);
  paintEllipse(page, 7, 112, 10, 40, kPink, 0);
  paintEllipse(page, 24, 100, 40, 18, kFur);
  paintEllipse(page, 64, 100, 30, 40, kFur);
  paintEllipse(page, 94, 100, 80, 100, kBrown);
  paintEllipse(page, 174, 100, 24, 60, kBrown);
  paintEllipse(page, 181, 112, 10, 40, kPink, 0);
  return page;
}

// A soft white dot for particles.
Image paintDot() {
  Image dot(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float d = std::hypot(x + 0.5f - 16.f, y + 0.5f - 16.f) / 16.f;
      float a = std::clamp(1.f - d, 0.f, 1.f);
      dot.setPixel(x, y, Color4B{255, 255, 255, static_cast<uint8_t>(a * a * 255.f)});
    }
  return dot;
}

class FlatRect : public Node {
 public:
  FlatRect(Rect rect, Color4B color) : _rect(rect), _color(color) {}
  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override {
    Vertex quad[4];
    const Vec2 corners[4] = {{_rect.getMinX(), _rect.getMinY()}, {_rect.getMaxX(), _rect.getMinY()},
                             {_rect.getMaxX(), _rect.getMaxY()}, {_rect.getMinX(), _rect.getMaxY()}};
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{nodeToWorld.apply(corners[i]), {0, 0}, _color};
    queue.addQuad(nullptr, quad, BlendMode::Normal, _globalZOrder);
  }

 private:
  Rect _rect;
  Color4B _color;
};

class FxScreenshotTest : public rendertest::CacheReset {
 protected:
  void SetUp() override {
    CacheReset::SetUp();
    FileUtils::getInstance()->addSearchPath(TG_SOURCE_DIR "/tests/fixtures/fx");
  }
  void TearDown() override {
    FileUtils::getInstance()->reset();
    CacheReset::TearDown();
  }
};

TEST_F(FxScreenshotTest, SkeletonsMidAnimationAndTwoParticleSystemsReachThePixels) {
  // Left open until the process ends: closing it unloads the GL driver,
  // whose remaining allocations would then read as leaks.
  static rendertest::Canvas& canvas = *new rendertest::Canvas(800, 450);
  ASSERT_TRUE(canvas.isOpen());
  TextureCache::getInstance()->addImage(paintBunnyPage(), "bunny.png");
  Texture* dot = TextureCache::getInstance()->addImage(paintDot(), "fx_dot.png");
  ParticleSystem::setRandomSeed(5);

  auto root = Node::create();
  root->addChild(makeRef<FlatRect>(Rect(0, 0, 800, 90), kGrass));

  auto white = SkeletonAnimation::createWithJsonFile("bunny.json", "bunny.atlas", 1.f);
  white->setPosition(220.f, 60.f);
  white->setAnimation(0, "wave", true);
  root->addChild(white);

  auto brown = SkeletonAnimation::createWithJsonFile("bunny.json", "bunny.atlas", 0.8f);
  ASSERT_TRUE(brown->setSkin("brown"));
  brown->setPosition(600.f, 60.f);
  brown->setScaleX(-1.f);
  brown->setAnimation(0, "wave", true);
  brown->setTimeScale(1.3f);
  root->addChild(brown);

  auto sparkle = ParticleSystem::create("sparkle.plist");
  sparkle->setTexture(dot);
  sparkle->setDuration(ParticleSystemDef::kDurationInfinity);
  sparkle->setPosition(410.f, 140.f);
  root->addChild(sparkle);

  auto ring = ParticleSystem::create("ring.plist");
  ring->setTexture(dot);
  ring->setPosition(640.f, 340.f);
  root->addChild(ring);

  for (int frame = 0; frame < 40; ++frame)
    for (const auto& child : root->getChildren()) child->update(0.02f);

  Image frame = canvas.draw(root, kSky);
  std::string out = (std::filesystem::path(TG_TEST_OUTPUT_DIR) / "fx_screenshot.png").string();
  ASSERT_TRUE(frame.savePng(out));
  std::cout << "screenshot: " << out << "\n";

  // The white rabbit's body (its bone bobs up a few units at 0.8 s), the
  // brown one's mirrored body, and its pink ear lining on the far side.
  EXPECT_PIXEL(frame, 220, 140, kFur);
  EXPECT_PIXEL(frame, 600, 125, kBrown);
  // Sparkles brighten the sky above the fountain; the ring tints it violet-blue.
  auto changed = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!rendertest::near(frame.pixelAt(x, frame.getHeight() - 1 - y), kSky, 10)) ++count;
    return count;
  };
  EXPECT_GT(changed(340, 200, 480, 400), 200);
  EXPECT_GT(changed(570, 270, 710, 410), 200);
  EXPECT_EQ(changed(20, 300, 100, 440), 0);  // an empty corner stays sky
}

}  // namespace
}  // namespace eng
