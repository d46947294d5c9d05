#pragma once
// The Renderer on an SDL_Renderer: each draw command of a sorted queue
// becomes one SDL_RenderGeometry call. Design coordinates (y up) map to
// pixels (y down) through the view's visible origin and content scale.
// Main thread only, like SDL's renderer.

#include <atomic>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawQueue.h"

namespace eng {

class SdlRenderer : public Renderer {
 public:
  // `renderer` is not owned and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(Color4B clearColor) override;
  void draw(const DrawQueue& queue) override;
  // Keeps the frame's pixels if a capture was asked for, then presents.
  void endFrame() override;

  // The next endFrame keeps a copy of what was drawn (headless
  // screenshots; a presented frame may not be readable any more).
  void captureNextFrame() { _captureRequested = true; }
  bool hasCapturedFrame() const { return !_captured.isEmpty(); }
  Image takeCapturedFrame();
  // What has been drawn so far this frame, at the output's pixel size.
  Image readPixels() const;

  SDL_Renderer* getSdlRenderer() const { return _renderer; }
  // The renderer's copy of `texture`, made on first use, after which a
  // texture that can decode its pixels again drops them; nullptr when the
  // pixels cannot be had or SDL refuses them (logged once for that
  // texture). When the platform resets the renderer's device or targets
  // (SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET), every copy is
  // made again from the next frame on.
  SDL_Texture* backendTextureFor(Texture* texture);
  // SDL_RenderGeometry calls of the last draw().
  int getLastDrawCallCount() const { return _lastDrawCalls; }

 private:
  // Design coordinates (y up) to output pixels (y down).
  Vec2 toPixels(Vec2 world, int outputHeight) const;
  SDL_Rect clipToPixels(const Rect& world, int outputHeight) const;
  static int SDLCALL watchForLostCopies(void* self, SDL_Event* event);
  void forgetLostCopies();

  SDL_Renderer* _renderer;
  // Textures hold a weak reference to this; when the renderer goes, their
  // copies are known to be dead.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  // Tokens of copies made before a reset: kept so those copies are freed.
  std::vector<std::shared_ptr<int>> _lostLives;
  std::atomic<bool> _copiesLost{false};
  std::vector<SDL_Vertex> _pixelVertices;
  bool _captureRequested = false;
  Image _captured;
  int _lastDrawCalls = 0;
};

}  // namespace eng
