// One frame of 2,000 rotated, half-transparent 64 x 64 sprites from one
// atlas at 1334 x 750 on the headless GL renderer, including reading the
// pixels back, against the same quads handed to SDL_RenderGeometry
// directly. The ratio is the engine's drawing overhead. Real time: the GL
// driver rasterises on threads of its own.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SdlDisplay.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/View.h"
#include "bench/SceneFrames.h"

namespace {

using namespace eng;

constexpr int kSprites = 2000;
constexpr int kWidth = 1334;
constexpr int kHeight = 750;
constexpr int kFrameSize = 64;
// 8 frames of 64 pixels make an atlas of 512 x 512 with 64 frames.
constexpr int kAtlasFrames = 8;  // an 8 x 8 atlas of 64 x 64 frames

// The benchmarks' shared display, 1334 x 750.
SdlDisplay* display() {
  // Logging goes quiet before the display is asked for. The result can be null, and the callers
  // then skip their benchmark.
  setStderrLogging(false);
  return bench::headlessDisplay();
}

// The casts wrap at 256, so the gradient repeats across the 512 pixels: x = 300 gives red 44.
// Alpha is 255 throughout, which leaves the sprites' opacity as the only source of transparency.
// The bare twin fills its own image by the same formula, so the two must change together.
Texture* atlas() {
  Image image(kFrameSize * kAtlasFrames, kFrameSize * kAtlasFrames);
  for (int y = 0; y < image.getHeight(); ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      image.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200, 255});
  return TextureCache::getInstance()->addImage(image, "bench-atlas");
}

// The rotation is in degrees, and the frame is an index into the atlas, 0 to 63.
struct Placement {
  Vec2 position;
  float rotation;
  int frame;
};

// The fixed seed makes every call return the same list, so all three benchmarks draw the same
// sprites. The braces evaluate left to right, which fixes the order of the draws: x, y, then
// rotation. Frames go round the atlas, so sprite 64 takes frame 0 again.
std::vector<Placement> placements() {
  Random48 random(7);
  std::vector<Placement> out;
  for (int i = 0; i < kSprites; ++i)
    out.push_back({{static_cast<float>(random.drand48() * kWidth), static_cast<float>(random.drand48() * kHeight)},
                   static_cast<float>(random.drand48() * 360.0), i % (kAtlasFrames * kAtlasFrames)});
  return out;
}

// Design size, visible size and pixels are made equal, so one world unit is one pixel. The bare
// twin computes its corners in pixels on that basis. The view is shared state, so it is set before
// anything is drawn.
void setOneToOneView() {
  ViewState& v = view();
  v.visibleSize = v.designSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  v.visibleOrigin = {};
  v.contentScale = 1.f;
}

// Frames run row by row. Frame 13 is column 5, row 1, so its rectangle starts at (320, 64); the
// row comes from an integer division done before the cast.
Rect frameRect(int frame) {
  return {static_cast<float>(frame % kAtlasFrames * kFrameSize), static_cast<float>(frame / kAtlasFrames * kFrameSize),
          kFrameSize, kFrameSize};
}

void BM_DrawSprites(benchmark::State& state) {
  SdlDisplay* d = display();
  if (!d) {
    state.SkipWithError("no headless display");
    return;
  }
  setOneToOneView();
  Texture* texture = atlas();
  RefPtr<Node> root = Node::create();
  // The tree is built once, outside the timing. The loop then pays for visiting, sorting, drawing,
  // reading back and presenting.
  for (const Placement& p : placements()) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture, frameRect(p.frame));
    sprite->setPosition(p.position);
    sprite->setRotation(p.rotation);
    sprite->setOpacity(128);
    root->addChild(sprite);
  }
  SdlRenderer& renderer = d->getRenderer();
  DrawQueue queue;
  for (auto _ : state) {
    queue.clear();
    root->visit(queue, AffineTransform::identity());
    queue.sort();
    renderer.beginFrame({0, 0, 0, 255});
    renderer.draw(queue);
    // Reading back makes the driver finish the frame, so its rasterising falls inside the measured
    // time. It comes before the present, after which the back buffer's contents are no longer
    // guaranteed.
    Image frame = renderer.readPixels();
    benchmark::DoNotOptimize(frame.getPixels().data());
    SDL_RenderPresent(renderer.getSdlRenderer());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  // Empties the shared cache, so the atlas does not stay behind for the benchmarks that follow.
  TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_DrawSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 2,000 sprites put into the draw queue only: what the sprites
// themselves cost a frame, without the GL driver's share.
void BM_DrawSpritesIntoQueue(benchmark::State& state) {
  // Set here directly, because this benchmark never calls display(), which does it for the others.
  setStderrLogging(false);
  setOneToOneView();
  Texture* texture = atlas();
  RefPtr<Node> root = Node::create();
  for (const Placement& p : placements()) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture, frameRect(p.frame));
    sprite->setPosition(p.position);
    sprite->setRotation(p.rotation);
    sprite->setOpacity(128);
    root->addChild(sprite);
  }
  DrawQueue queue;
  // The sort is left out as well as the drawing, so this is the cost of the visit alone.
  for (auto _ : state) {
    queue.clear();
    root->visit(queue, AffineTransform::identity());
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_DrawSpritesIntoQueue)->Unit(benchmark::kMicrosecond);

void BM_DrawSprites_Bare(benchmark::State& state) {
  SdlDisplay* d = display();
  if (!d) {
    state.SkipWithError("no headless display");
    return;
  }
  SDL_Renderer* sdl = d->getRenderer().getSdlRenderer();
  Image image(kFrameSize * kAtlasFrames, kFrameSize * kAtlasFrames);
  for (int y = 0; y < image.getHeight(); ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      image.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200, 255});
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine. At 4 bytes a pixel, a row
  // of the atlas is 512 * 4 = 2048 bytes, the pitch passed below.
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.getWidth(),
                                           image.getHeight());
  SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getWidth() * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  // The same quads, corners computed once, in pixels.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const float atlasSize = static_cast<float>(kFrameSize * kAtlasFrames);
  for (const Placement& p : placements()) {
    Rect r = frameRect(p.frame);
    float c = std::cos(degreesToRadians(p.rotation)), s = std::sin(degreesToRadians(p.rotation));
    const float half = kFrameSize * 0.5f;
    const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Corner 0 is the bottom left with y up, and it takes the rectangle's largest y because the
    // atlas rows count downwards from the top.
    const Vec2 uv[4] = {{r.getMinX() / atlasSize, r.getMaxY() / atlasSize},
                        {r.getMaxX() / atlasSize, r.getMaxY() / atlasSize},
                        {r.getMaxX() / atlasSize, r.getMinY() / atlasSize},
                        {r.getMinX() / atlasSize, r.getMinY() / atlasSize}};
    // Taken before the four corners are added, so it is the index of this sprite's first vertex.
    int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) {
      // Clockwise rotation in a y-up world, then y flipped for pixels.
      float x = corners[k].x * c + corners[k].y * s + p.position.x;
      float y = -corners[k].x * s + corners[k].y * c + p.position.y;
      // A point at world y 700 lands on pixel row 750 - 700 = 50. The alpha of 128 matches the
      // opacity set on the engine's sprites.
      vertices.push_back({{x, static_cast<float>(kHeight) - y}, {255, 255, 255, 128}, {uv[k].x, uv[k].y}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The second sprite, with base 4,
    // adds 4, 5, 6 and 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  // The 8,000 vertices and 12,000 indices are ready by now and go out in one call, so no geometry
  // is computed in the loop, whereas the engine rebuilds its queue each frame.
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // A new image for each frame, as the engine's loop gets one from readPixels, so both sides pay
    // for holding the pixels.
    Image frame(kWidth, kHeight);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, frame.getPixels().data(), kWidth * 4);
    benchmark::DoNotOptimize(frame.getPixels().data());
    SDL_RenderPresent(sdl);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  // The renderer belongs to the shared display and lives on, so the texture has to be released
  // here.
  SDL_DestroyTexture(texture);
}
BENCHMARK(BM_DrawSprites_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
