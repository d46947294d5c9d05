/*
 * Opens an SDL window with a renderer on it and takes both down again. open() fills one display
 * object step by step: video, window, SDL's renderer, then our wrapper. When a step fails it
 * returns early, and the destructor frees just the parts that were made. OpenGL is tried first
 * unless software is forced, and software is the last resort.
 */
#include "engine/render/SdlDisplay.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/detail/LeakCheckSupport.h"

namespace eng {

namespace {

int renderDriverIndex(const char* name) {
  int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_Renderer* createNamedRenderer(SDL_Window* window, const char* name, std::string& error) {
  int index = renderDriverIndex(name);
  // A negative index must not reach SDL_CreateRenderer, which takes -1 as "pick any driver that
  // fits".
  if (index < 0) {
    error = std::string("no ") + name + " renderer in this SDL";
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0);
  if (!renderer) error = SDL_GetError();
  return renderer;
}

bool isScreenlessDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

bool SdlDisplay::isScreenAvailable() {
  // SDL counts video starts, so this probe and its matching quit leave the video of an open
  // display running. In that case the answer describes the driver already in use.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool screen = !isScreenlessDriver(SDL_GetCurrentVideoDriver());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return screen;
}

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayDef& def) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  display->_headless = def.headless;
  // SDL picks its driver when video starts, so the hint has to come first; override priority lets
  // it win over an SDL_VIDEODRIVER environment variable.
  if (def.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  GraphicsStartupLeakScope driverStartup;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("render: cannot start SDL video (%s)", SDL_GetError());
    return nullptr;
  }
  // Set only after a successful start, so the destructor's quit balances exactly one start.
  display->_videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  display->_videoDriver = driver ? driver : "";
  // The hint cannot change a driver that is already running, so the driver actually in use is
  // checked.
  if (def.headless && display->_videoDriver != "offscreen") {
    log("render: headless drawing needs SDL's offscreen video driver, got %s", display->_videoDriver.c_str());
    return nullptr;
  }

  // Our draw calls go only through SDL's renderer, so SDL may batch them.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // GL attributes act on windows created after them, so they precede SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = def.forceSoftware ? 0 : SDL_WINDOW_OPENGL;
  if (def.resizable && !def.headless) flags |= SDL_WINDOW_RESIZABLE;
  if (!def.headless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  display->_window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      def.width, def.height, flags);
  if (!display->_window) {
    log("render: cannot open a %dx%d window on %s (%s)", def.width, def.height, display->_videoDriver.c_str(),
        SDL_GetError());
    return nullptr;
  }

  std::string error;
  if (!def.forceSoftware) {
    display->_sdlRenderer = createNamedRenderer(display->_window, "opengl", error);
    if (display->_sdlRenderer) display->_rendererName = "opengl";
  }
  if (!display->_sdlRenderer) {
    if (!def.forceSoftware)
      log("render: OpenGL could not start on %s (%s); drawing with the software renderer",
          display->_videoDriver.c_str(), error.c_str());
    // A second failure overwrites the OpenGL error, which has been logged by now; the message
    // below reports the software renderer's reason.
    display->_sdlRenderer = createNamedRenderer(display->_window, "software", error);
    if (display->_sdlRenderer) display->_rendererName = "software";
  }
  if (!display->_sdlRenderer) {
    log("render: no renderer could start (%s)", error.c_str());
    return nullptr;
  }
  display->_renderer = std::make_unique<SdlRenderer>(display->_sdlRenderer);
  return display;
}

SdlDisplay::~SdlDisplay() {
  // Our renderer first: textures learn that their copies die with SDL's.
  _renderer.reset();
  // Reverse order of open(): SDL's renderer draws into the window, and both need video running.
  // The checks cover a display whose opening stopped partway.
  if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::getOutputSize(int& width, int& height) const {
  // Without an SDL renderer the size reads 0 by 0.
  width = height = 0;
  if (_sdlRenderer) SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
}

}  // namespace eng
