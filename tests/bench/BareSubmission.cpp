/*
 * Replays a draw queue through plain SDL calls. A queue has to go through prepare before draw,
 * because draw only looks textures up in the shared map and skips a command whose texture is
 * absent or null there. draw turns all vertices into pixels in a reused buffer, then walks the
 * commands in queue order and presents once at the end.
 */
#include "bench/BareSubmission.h"

#include <cmath>

#include "engine/render/SdlDisplay.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/View.h"

namespace bench {

BareSubmission::BareSubmission(eng::SdlDisplay& display)
    : _display(display), _sdl(display.getRenderer().getSdlRenderer()) {}

void BareSubmission::prepare(const eng::DrawQueue& queue) {
  for (const eng::DrawCommand& command : queue.commands())
    if (command.texture && !_textures.count(command.texture))
      _textures[command.texture] = _display.getRenderer().backendTextureFor(command.texture);
}

void BareSubmission::draw(const eng::DrawQueue& queue) {
  SDL_RenderSetClipRect(_sdl, nullptr);
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
  SDL_RenderClear(_sdl);
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(_sdl, &outputW, &outputH);
  const eng::ViewState& v = eng::view();
  const float s = v.contentScale, ox = v.visibleOrigin.x;
  const float centreY = v.visibleOrigin.y + v.visibleSize.height * 0.5f;
  const float halfH = static_cast<float>(outputH) * 0.5f;
  _pixels.resize(queue.vertices().size());
  for (size_t i = 0; i < _pixels.size(); ++i) {
    const eng::Vertex& in = queue.vertices()[i];
    // Scene y grows upwards and pixel y downwards, hence the subtraction: with halfH 375, centreY
    // 320 and s 2, y 420 lands on pixel row 175.
    _pixels[i] = {{(in.position.x - ox) * s, halfH - (in.position.y - centreY) * s},
                  {in.color.r, in.color.g, in.color.b, in.color.a},
                  {in.uv.x, in.uv.y}};
  }
  // -1 means no clip, which matches the clip state set at the top of the frame.
  int clip = -1;
  for (const eng::DrawCommand& command : queue.commands()) {
    if (command.indexCount == 0) continue;
    if (command.clipIndex != clip) {
      clip = command.clipIndex;
      if (clip < 0) {
        SDL_RenderSetClipRect(_sdl, nullptr);
      } else {
        const eng::Rect& r = queue.clips()[static_cast<size_t>(clip)];
        // Edges round outwards so partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to
        // 21, a width of 11.
        const float x0 = std::floor((r.getMinX() - ox) * s), x1 = std::ceil((r.getMaxX() - ox) * s);
        const float y0 = std::floor(halfH - (r.getMaxY() - centreY) * s);
        const float y1 = std::ceil(halfH - (r.getMinY() - centreY) * s);
        const SDL_Rect pixels{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                              static_cast<int>(y1 - y0)};
        SDL_RenderSetClipRect(_sdl, &pixels);
      }
    }
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so it is set on one or the other.
    const SDL_BlendMode blend = command.blend == eng::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    if (command.texture) {
      auto found = _textures.find(command.texture);
      if (found == _textures.end() || !found->second) continue;
      texture = found->second;
      SDL_SetTextureBlendMode(texture, blend);
    } else {
      SDL_SetRenderDrawBlendMode(_sdl, blend);
    }
    // Indices count from the start of the whole vertex array, so every call passes all of it and
    // only the index range changes.
    SDL_RenderGeometry(_sdl, texture, _pixels.data(), static_cast<int>(_pixels.size()),
                       queue.indices().data() + command.firstIndex, static_cast<int>(command.indexCount));
  }
  SDL_RenderPresent(_sdl);
}

}  // namespace bench
