#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/View.h"

namespace eng {

namespace {

SDL_BlendMode toSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void destroySdlTexture(void* handle) { SDL_DestroyTexture(static_cast<SDL_Texture*>(handle)); }

bool sameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<int>& b) {
  return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_AddEventWatch(&SdlRenderer::watchForLostCopies, this);
}

SdlRenderer::~SdlRenderer() { SDL_DelEventWatch(&SdlRenderer::watchForLostCopies, this); }

int SdlRenderer::watchForLostCopies(void* self, SDL_Event* event) {
  // A watch may run on the thread that queues the event; the copies are
  // made again on the main thread, at the next frame.
  if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET)
    static_cast<SdlRenderer*>(self)->_copiesLost.store(true);
  return 1;
}

void SdlRenderer::forgetLostCopies() {
  if (!_copiesLost.exchange(false)) return;
  // Every copy made so far names the old token, so each texture makes a
  // new one on its next draw; the old token stays alive, so the old
  // handles are still freed (SDL keeps their objects after a reset).
  _lostLives.push_back(std::move(_life));
  _life = std::make_shared<int>(0);
  log("render: the renderer lost its textures; each is uploaded again when next drawn");
}

void SdlRenderer::beginFrame(Color4B clearColor) {
  forgetLostCopies();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(_renderer);
}

SDL_Texture* SdlRenderer::backendTextureFor(Texture* texture) {
  Texture::BackendCopy& copy = texture->backendCopy();
  if (sameOwner(copy.owner, _life)) return static_cast<SDL_Texture*>(copy.handle);
  texture->releaseBackendCopy();
  // Remember a refusal as a null copy of this renderer, so it is not
  // tried (and logged) again every frame.
  copy.owner = _life;
  const Image& image = texture->getImage();
  if (image.isEmpty()) return nullptr;  // the texture said why
  SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image.getWidth(), image.getHeight());
  if (!made) {
    log("texture %s: the renderer refused it (%s)", texture->getName().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(made, nullptr, image.getPixels().data(), image.getWidth() * 4);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  copy.handle = made;
  copy.destroy = destroySdlTexture;
  // The renderer's copy is the picture now; a texture that can decode its
  // file again frees its own.
  texture->dropPixels();
  return made;
}

SDL_Rect SdlRenderer::clipToPixels(const Rect& world, int outputHeight) const {
  Vec2 topLeft = toPixels({world.getMinX(), world.getMaxY()}, outputHeight);
  Vec2 bottomRight = toPixels({world.getMaxX(), world.getMinY()}, outputHeight);
  // Round outwards to whole pixels: a clip never hides a pixel that its
  // rectangle covers even in part.
  float x0 = std::floor(topLeft.x), x1 = std::ceil(bottomRight.x);
  float yTop = std::floor(topLeft.y), yBottom = std::ceil(bottomRight.y);
  SDL_Rect r;
  r.x = static_cast<int>(x0);
  r.y = static_cast<int>(yTop);
  r.w = std::max(0, static_cast<int>(x1 - x0));
  r.h = std::max(0, static_cast<int>(yBottom - yTop));
  return r;
}

Vec2 SdlRenderer::toPixels(Vec2 world, int outputHeight) const {
  const ViewState& v = view();
  const float s = v.contentScale;
  // The visible area's rounded-up height overhangs the output by under a
  // pixel; it is centred, as the director's window-to-design mapping
  // assumes.
  const float centreY = v.visibleOrigin.y + v.visibleSize.height * 0.5f;
  return {(world.x - v.visibleOrigin.x) * s, static_cast<float>(outputHeight) * 0.5f - (world.y - centreY) * s};
}

void SdlRenderer::draw(const DrawQueue& queue) {
  _lastDrawCalls = 0;
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(_renderer, &outputW, &outputH);
  const ViewState& v = view();
  const float s = v.contentScale;
  const float ox = v.visibleOrigin.x;
  const float centreY = v.visibleOrigin.y + v.visibleSize.height * 0.5f;
  const float halfH = static_cast<float>(outputH) * 0.5f;

  const std::vector<Vertex>& vertices = queue.vertices();
  _pixelVertices.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& in = vertices[i];
    SDL_Vertex& out = _pixelVertices[i];
    // toPixels() spelled out: this loop runs for every vertex of a frame.
    out.position = {(in.position.x - ox) * s, halfH - (in.position.y - centreY) * s};
    out.color = {in.color.r, in.color.g, in.color.b, in.color.a};
    out.tex_coord = {in.uv.x, in.uv.y};
  }

  const std::vector<int>& indices = queue.indices();
  int currentClip = -2;  // neither "none" (-1) nor a clip index
  SDL_BlendMode currentFlatBlend = SDL_BLENDMODE_INVALID;
  for (const DrawCommand& cmd : queue.commands()) {
    if (cmd.indexCount == 0) continue;
    if (cmd.clipIndex != currentClip) {
      currentClip = cmd.clipIndex;
      if (currentClip < 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
      } else {
        SDL_Rect r = clipToPixels(queue.clips()[static_cast<size_t>(currentClip)], outputH);
        SDL_RenderSetClipRect(_renderer, &r);
      }
    }
    // An empty clip hides everything; SDL takes an empty rectangle as
    // "no clipping", so skip the command instead.
    if (currentClip >= 0) {
      const Rect& c = queue.clips()[static_cast<size_t>(currentClip)];
      if (c.size.width <= 0.f || c.size.height <= 0.f) continue;
    }
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = toSdl(cmd.blend);
    if (cmd.texture) {
      texture = backendTextureFor(cmd.texture);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, blend);
    } else if (blend != currentFlatBlend) {
      SDL_SetRenderDrawBlendMode(_renderer, blend);
      currentFlatBlend = blend;
    }
    SDL_RenderGeometry(_renderer, texture, _pixelVertices.data(), static_cast<int>(_pixelVertices.size()),
                       indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
    ++_lastDrawCalls;
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
}

Image SdlRenderer::readPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  Image image(w, h);
  if (image.isEmpty()) return image;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(), w * 4) != 0) {
    log("render: cannot read the frame back (%s)", SDL_GetError());
    return {};
  }
  return image;
}

void SdlRenderer::endFrame() {
  if (_captureRequested) {
    _captured = readPixels();
    _captureRequested = false;
  }
  SDL_RenderPresent(_renderer);
}

Image SdlRenderer::takeCapturedFrame() {
  Image out = std::move(_captured);
  _captured = Image();
  return out;
}

}  // namespace eng
