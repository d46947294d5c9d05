#include "harness/Screenshot.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SdlDisplay.h"
#include "engine/scene/Director.h"
#include "harness/Harness.h"

namespace harness {

namespace {

// Mesa keeps a few allocations of its first frames for the life of the
// process. When the last GL window closes, SDL unloads the driver, and the
// leak checker of sanitizer builds then finds those allocations held by
// nobody (112 bytes, in code it cannot name). So from the first picture on,
// the harness holds one more reference to SDL's video subsystem and its GL
// library, and the driver stays loaded to the end of the process, as the
// game keeps its display (src/platform/desktop/main.cpp). Call it while a
// display is open: both are then loaded already and only counted up.
void keepGraphicsDriverLoaded() {
  static const bool kept = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      eng::log("screenshots: cannot hold the GL library (%s)", SDL_GetError());
      return false;
    }
    return true;
  }();
  (void)kept;
}

}  // namespace

std::unique_ptr<Screenshots> Screenshots::open(int widthPixels, int heightPixels) {
  eng::DisplayDef def;
  def.width = widthPixels;
  def.height = heightPixels;
  def.headless = true;
  def.resizable = false;
  std::unique_ptr<eng::SdlDisplay> display = eng::SdlDisplay::open(def);
  if (!display) return nullptr;
  keepGraphicsDriverLoaded();
  std::unique_ptr<Screenshots> shots(new Screenshots());
  shots->_display = std::move(display);
  eng::Director::getInstance()->setRenderer(&shots->_display->getRenderer());
  return shots;
}

Screenshots::~Screenshots() {
  eng::Director* director = eng::Director::getInstance();
  if (_display && director->getRenderer() == &_display->getRenderer()) director->setRenderer(nullptr);
}

bool Screenshots::capture(Harness& game, const std::string& pngPath) {
  eng::SdlRenderer& renderer = _display->getRenderer();
  renderer.captureNextFrame();
  game.step();
  if (!renderer.hasCapturedFrame()) {
    eng::log("screenshots: nothing was drawn for %s", pngPath.c_str());
    return false;
  }
  return renderer.takeCapturedFrame().savePng(pngPath);
}

}  // namespace harness
