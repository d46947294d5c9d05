#pragma once
// The bare side of the GL whole-scene pairs: a sorted draw list handed to
// SDL as the SdlRenderer would hand it, with nothing of the engine between:
// the vertices turned to pixels, one SDL_RenderGeometry call a command,
// clips and blend modes set as they change, then the present.

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace eng {
class DrawQueue;
class SdlDisplay;
class Texture;
}  // namespace eng

namespace bench {

class BareSubmission {
 public:
  explicit BareSubmission(eng::SdlDisplay& display);

  // Makes (or finds) the SDL copies of the queue's textures; untimed work.
  void prepare(const eng::DrawQueue& queue);
  void draw(const eng::DrawQueue& queue);

 private:
  eng::SdlDisplay& _display;
  SDL_Renderer* _sdl;
  std::unordered_map<const eng::Texture*, SDL_Texture*> _textures;
  std::vector<SDL_Vertex> _pixels;
};

}  // namespace bench
