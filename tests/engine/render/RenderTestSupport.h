#pragma once
// Helpers shared by the render tests: pictures made in the test, written
// to a temporary folder, and a headless canvas that draws a node tree and
// hands back the pixels.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SdlDisplay.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/View.h"

namespace rendertest {

inline constexpr eng::Color4B kRed{255, 0, 0, 255};
inline constexpr eng::Color4B kGreen{0, 255, 0, 255};
inline constexpr eng::Color4B kBlue{0, 0, 255, 255};
inline constexpr eng::Color4B kWhite{255, 255, 255, 255};
inline constexpr eng::Color4B kBlack{0, 0, 0, 255};
inline constexpr eng::Color4B kMagenta{255, 0, 255, 255};
inline constexpr eng::Color4B kClear{0, 0, 0, 0};

// A picture in four coloured quarters (top-left red, top-right green,
// bottom-left blue, bottom-right white): any turn or mirror shows.
inline eng::Image quarters(int width, int height) {
  eng::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2, bottom = y >= height / 2;
      image.setPixel(x, y, bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
    }
  return image;
}
inline eng::Image quarters(int size) { return quarters(size, size); }

// `src` turned a quarter clockwise.
inline eng::Image turnedClockwise(const eng::Image& src) {
  eng::Image out(src.getHeight(), src.getWidth());
  for (int y = 0; y < src.getHeight(); ++y)
    for (int x = 0; x < src.getWidth(); ++x) out.setPixel(src.getHeight() - 1 - y, x, src.pixelAt(x, y));
  return out;
}

// Copies `src` into `dst` with its top-left corner at (x, y).
inline void paste(eng::Image& dst, const eng::Image& src, int x, int y) {
  for (int sy = 0; sy < src.getHeight(); ++sy)
    for (int sx = 0; sx < src.getWidth(); ++sx) dst.setPixel(x + sx, y + sy, src.pixelAt(sx, sy));
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-render-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    _path = made ? made : "";
  }
  ~TempDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  const std::string& path() const { return _path; }
  std::string file(const std::string& name) const { return _path + "/" + name; }
  // Each returns the path written; `name` may hold folders, which are made.
  std::string writePng(const std::string& name, const eng::Image& image) const {
    std::string p = file(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    EXPECT_TRUE(image.savePng(p));
    return p;
  }
  std::string writeBytes(const std::string& name, const std::string& bytes) const {
    std::string p = file(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return writeBytes(name, std::string(bytes.begin(), bytes.end()));
  }

 private:
  std::string _path;
};

inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 3) {
  auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::string describe(eng::Color4B c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
  return buffer;
}

// Checks the colour at a design point (y up) of a frame drawn 1:1.
#define EXPECT_PIXEL(image, x, y, expected)                                                  \
  do {                                                                                        \
    eng::Color4B actual_ = (image).pixelAt((x), (image).getHeight() - 1 - (y));              \
    EXPECT_TRUE(rendertest::near(actual_, (expected)))                                        \
        << "at (" << (x) << "," << (y) << "): got " << rendertest::describe(actual_)         \
        << ", expected " << rendertest::describe(expected);                                   \
  } while (0)

// Draws node trees headless at one pixel per design unit.
class Canvas {
 public:
  Canvas(int width, int height) : _width(width), _height(height) {
    eng::DisplayDef def;
    def.width = width;
    def.height = height;
    def.headless = true;
    _display = eng::SdlDisplay::open(def);
  }
  bool isOpen() const { return _display != nullptr; }
  eng::SdlDisplay& display() { return *_display; }

  // The view of this canvas: one design unit per pixel; `perspective` is
  // the director's 3D projection, where depth zooms. draw() sets it too;
  // call it first where building a scene reads the view.
  void prepareView(bool perspective = false) {
    eng::ViewState& v = eng::view();
    v.visibleSize = v.designSize = {static_cast<float>(_width), static_cast<float>(_height)};
    v.visibleOrigin = {};
    v.contentScale = 1.f;
    v.perspective = perspective;
  }

  // What a lost GPU context leaves behind: the renderer's copy of
  // `texture` (made by a draw before) no longer holds the picture; it is
  // filled with magenta here, so a copy used again shows.
  void spoilCopyOf(eng::Texture* texture) {
    SDL_Texture* copy = _display->getRenderer().backendTextureFor(texture);
    ASSERT_NE(copy, nullptr);
    std::vector<uint32_t> magenta(static_cast<size_t>(texture->getPixelsWide() * texture->getPixelsHigh()),
                                  0xFFFF00FFu);
    SDL_UpdateTexture(copy, nullptr, magenta.data(), texture->getPixelsWide() * 4);
  }
  // The platform's report that the renderer's textures are gone
  // (SDL_RENDER_DEVICE_RESET or SDL_RENDER_TARGETS_RESET).
  static void reportReset(Uint32 eventType) {
    SDL_Event event{};
    event.type = eventType;
    SDL_PushEvent(&event);
    SDL_FlushEvent(eventType);  // nothing else here polls the queue
  }

  eng::Image draw(eng::Node* root, eng::Color4B clear = kBlack, bool perspective = false) {
    prepareView(perspective);
    eng::ViewState& v = eng::view();
    eng::DrawQueue queue;
    root->visit(queue, eng::AffineTransform::identity());
    queue.sort();
    eng::SdlRenderer& r = _display->getRenderer();
    r.beginFrame(clear);
    r.draw(queue);
    r.captureNextFrame();
    r.endFrame();
    v.perspective = false;
    return r.takeCapturedFrame();
  }

 private:
  int _width, _height;
  std::unique_ptr<eng::SdlDisplay> _display;
};

// Empties the engine's caches around each test; files are looked up in a
// fresh temporary asset root.
class CacheReset : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    eng::FileUtils::getInstance()->setAssetRoot(assets.path());
  }
  void TearDown() override { reset(); }
  static void reset() {
    eng::SpriteFrameCache::getInstance()->reset();
    eng::TextureCache::getInstance()->reset();
    eng::FileUtils::getInstance()->reset();
  }
  TempDir assets;
};

}  // namespace rendertest
