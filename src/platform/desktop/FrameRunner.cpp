#include "FrameRunner.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/app/PointerInput.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// A frame longer than this (a debugger stop, a suspended laptop) is taken
// as this long, so nothing jumps across the screen.
constexpr double kLongestFrame = 0.25;

// CPU seconds of every thread of the process (the GL driver rasterises
// on threads of its own).
double processCpuSeconds() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0.0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool wantsScreenshotAt(const LaunchOptions& options, int frame, bool last) {
  return (last && !options.screenshotPath.empty()) ||
         (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0);
}

}  // namespace

void FrameRunner::prepareCapture(int frame, bool last) {
  if (wantsScreenshotAt(_options, frame, last)) _display.getRenderer().captureNextFrame();
}

bool FrameRunner::writeCaptures(int frame, bool last) {
  if (!wantsScreenshotAt(_options, frame, last)) return true;
  SdlRenderer& renderer = _display.getRenderer();
  if (!renderer.hasCapturedFrame()) {
    log("screenshot: frame %d was not drawn (no scene running?)", frame);
    return false;
  }
  Image image = renderer.takeCapturedFrame();
  bool ok = true;
  if (_options.screenshotEvery > 0 && frame % _options.screenshotEvery == 0) {
    std::error_code ec;
    std::filesystem::create_directories(_options.screenshotDir, ec);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    ok = image.savePng((std::filesystem::path(_options.screenshotDir) / name).string()) && ok;
  }
  if (last && !_options.screenshotPath.empty()) {
    std::filesystem::path parent = std::filesystem::path(_options.screenshotPath).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = image.savePng(_options.screenshotPath) && ok;
    if (ok) log("screenshot: %s (%dx%d)", _options.screenshotPath.c_str(), image.getWidth(), image.getHeight());
  }
  return ok;
}

int FrameRunner::runHeadless() {
  Director* director = Director::getInstance();
  // A soak ends when its games are played, not after a number of frames.
  int frames = _options.frames.value_or(_options.soakGames > 0 ? std::numeric_limits<int>::max()
                                                                : LaunchOptions::kDefaultHeadlessFrames);
  std::optional<int> finished;
  // A run that writes no picture draws none: every frame still builds and
  // sorts its draw list, but nothing is rasterised (the slow part on a
  // software GL driver). A run that writes pictures draws every frame.
  const bool writesPictures = !_options.screenshotPath.empty() || _options.screenshotEvery > 0;
  if (!writesPictures) {
    director->setRenderer(nullptr);
    log("headless: no screenshot asked for; frames are built but not rasterised");
  }
  bool ok = true;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double cpuStart = processCpuSeconds();
  int frame = 1;
  for (; frame <= frames; ++frame) {
    bool last = frame == frames;
    prepareCapture(frame, last);
    // The fixed-step clock: every frame lasts exactly one animation interval.
    director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    if (writesPictures) waitForRasteriser();
    ok = writeCaptures(frame, last) && ok;
    if ((finished = _app.finishedWithCode())) break;
  }
  frames = std::min(frame, frames);
  const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
  const double cpu = processCpuSeconds() - cpuStart;
  log("headless: %d frames in %.2f s wall, %.2f s CPU (%.0f frames per second)", frames, wall, cpu,
      wall > 0.0 ? frames / wall : 0.0);
  const TextureCache* textures = TextureCache::getInstance();
  log("headless: textures hold %.1f MB at the end, %.1f MB of it decoded in memory",
      static_cast<double>(textures->getTextureBytes()) / (1024.0 * 1024.0),
      static_cast<double>(textures->getCpuPixelBytes()) / (1024.0 * 1024.0));
  if (finished) return ok ? *finished : 1;
  return ok ? 0 : 1;
}

void FrameRunner::waitForRasteriser() {
  // Nothing paces a headless run, so without a wait the driver queues
  // frame after frame (hundreds of megabytes, then a stall of seconds when
  // its queue is full). Reading one pixel back waits until the frames
  // drawn so far are done.
  SDL_Renderer* renderer = _display.getRenderer().getSdlRenderer();
  SDL_Rect onePixel{0, 0, 1, 1};
  Uint32 pixel = 0;
  if (SDL_RenderReadPixels(renderer, &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel) != 0 &&
      !_readBackFailed) {
    _readBackFailed = true;
    log("headless: cannot read a pixel back to wait for the renderer (%s); frames are not synchronised",
        SDL_GetError());
  }
}

void FrameRunner::resizeFrame() {
  int w = 0, h = 0;
  _display.getOutputSize(w, h);
  if (w > 0 && h > 0) Director::getInstance()->setFrameSize(w, h);
}

int FrameRunner::runWindow() {
  Director* director = Director::getInstance();
  SDL_Window* window = _display.getWindow();
  PointerInput pointer;
  int frame = 0;
  bool ok = true;
  bool quit = false;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 lastFrame = SDL_GetPerformanceCounter();

  auto enterBackground = [&] {
    if (_inBackground) return;
    _inBackground = true;
    pointer.cancelAll();
    _app.applicationDidEnterBackground();
  };
  auto enterForeground = [&] {
    if (!_inBackground) return;
    _inBackground = false;
    _app.applicationWillEnterForeground();
    lastFrame = SDL_GetPerformanceCounter();  // the time away is not a frame
  };

  while (!quit) {
    SDL_Event event;
    // Hidden: sleep until something happens instead of spinning.
    bool got = _inBackground ? SDL_WaitEventTimeout(&event, 100) != 0 : SDL_PollEvent(&event) != 0;
    while (got) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: resizeFrame(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED: enterForeground(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: pointer.cancelAll(); break;
          default: break;
        }
      }
      int winW = 0, winH = 0, pixW = 0, pixH = 0;
      SDL_GetWindowSize(window, &winW, &winH);
      _display.getOutputSize(pixW, pixH);
      pointer.handleEvent(event, Size(static_cast<float>(winW), static_cast<float>(winH)),
                          Size(static_cast<float>(pixW), static_cast<float>(pixH)));
      got = SDL_PollEvent(&event) != 0;
    }
    if (quit || _inBackground) continue;

    // Pace frames at the director's interval; the frame time is what the
    // clock says, so a slow frame does not slow the game down.
    double interval = director->getAnimationInterval();
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrame) / static_cast<double>(frequency);
    if (elapsed < interval) {
      double wait = interval - elapsed;
      if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
      continue;
    }
    lastFrame = now;
    ++frame;
    bool last = _options.frames && frame >= *_options.frames;
    prepareCapture(frame, last);
    director->mainLoop(static_cast<float>(std::min(elapsed, kLongestFrame)));
    ok = writeCaptures(frame, last) && ok;
    if (last) quit = true;
    if (std::optional<int> code = _app.finishedWithCode()) return ok ? *code : 1;
  }
  return ok ? 0 : 1;
}

}  // namespace eng
