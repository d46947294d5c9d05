// tinygarage: the game in a desktop window, or headless for tests and
// screenshots. See `tinygarage --help`.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetRoot.h"
#include "FrameRunner.h"
#include "engine/app/Application.h"
#include "engine/app/DocumentViewerApplication.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlDisplay.h"
#include "engine/scene/Director.h"

// The window and its GL context stay until the process ends: closing the
// context unloads Mesa's driver, which keeps a few allocations for the
// process's life, and the leak checker of sanitizer builds would then see
// them as leaks of unknown code. The operating system frees it all. (Not
// static: the pointer must stay visible for the leak checker to find.)
eng::SdlDisplay* g_displayKeptToTheEnd = nullptr;

namespace {

using namespace eng;

std::string defaultScreenshotPath() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = ".";
  return (dir / "tinygarage.png").string();
}

// A headless screen keeps the window's shape at one pixel per design unit,
// so its pictures are exactly the visible design area.
void headlessSurfaceSize(const LaunchOptions& options, int& width, int& height) {
  float designWidth = Director::getInstance()->getVisibleSize().width;
  width = static_cast<int>(designWidth);
  height = static_cast<int>(std::ceil(static_cast<double>(options.height) * designWidth / options.width - 1e-6));
}

// The asset root: --assets, or the first place of assetRootCandidates()
// that holds anything. False, with one line on standard error, when there
// is no content there.
bool chooseAssetRoot(LaunchOptions& options) {
  if (!options.platform.assetRoot) {
    std::string found = findAssetRoot();
    if (found.empty()) {
      std::string places;
      for (const std::string& candidate : assetRootCandidates()) places += (places.empty() ? "" : ", ") + candidate;
      std::fprintf(stderr, "tinygarage: no content found (looked in %s); pass --assets DIR\n", places.c_str());
      return false;
    }
    options.platform.assetRoot = found;
  }
  if (!hasContent(*options.platform.assetRoot)) {
    std::fprintf(stderr, "tinygarage: no content at %s; pass --assets DIR\n", options.platform.assetRoot->c_str());
    return false;
  }
  return true;
}

int run(LaunchOptions options) {
  if (!chooseAssetRoot(options)) return 1;
  setLaunchOptions(options);
  applyPlatformOptions(options.platform);
  log("tinygarage: content from %s", FileUtils::getInstance()->getAssetRoot().c_str());
  // Scenes seed from the seed clock; --seed stops it at N for the whole run.
  pinRandomSeedClock(options.seed);
  seedRandomFromClock();

  bool headless = options.headless;
  if (!headless && !SdlDisplay::isScreenAvailable()) {
    if (options.screenshotPath.empty()) options.screenshotPath = defaultScreenshotPath();
    if (!options.frames) options.frames = LaunchOptions::kDefaultHeadlessFrames;
    log("tinygarage: no display available; running headless and writing a screenshot to %s",
        options.screenshotPath.c_str());
    headless = true;
    options.headless = true;
    setLaunchOptions(options);
  }
  // No sound card is opened for a headless run; sound still runs its course.
  if (headless) setenv("SDL_AUDIODRIVER", "dummy", 1);

  DisplayDef def;
  def.headless = headless;
  def.width = options.width;
  def.height = options.height;
  if (headless) headlessSurfaceSize(options, def.width, def.height);
  std::unique_ptr<SdlDisplay> display = SdlDisplay::open(def);
  if (!display) return 1;
  int pixelW = 0, pixelH = 0;
  display->getOutputSize(pixelW, pixelH);
  log("tinygarage: %s, %dx%d pixels, %s renderer on the %s video driver", headless ? "headless" : "window",
      pixelW, pixelH, display->getRendererName().c_str(), display->getVideoDriverName().c_str());

  Director* director = Director::getInstance();
  director->setFrameSize(pixelW, pixelH);
  director->setRenderer(&display->getRenderer());

  std::unique_ptr<Application> app = options.documentPath.empty()
                                         ? createApplication()
                                         : std::make_unique<DocumentViewerApplication>(options.documentPath);
  int code = 1;
  if (app->applicationDidFinishLaunching()) {
    FrameRunner runner(options, *display, *app);
    code = headless ? runner.runHeadless() : runner.runWindow();
  } else {
    std::fprintf(stderr,
                 "tinygarage: the first scene could not be built from the content at %s (the lines above say "
                 "what is missing); pass --assets DIR\n",
                 FileUtils::getInstance()->getAssetRoot().c_str());
  }

  // Scenes and textures go before the renderer they were drawn with; the
  // settings store is flushed and closed.
  resetServices();
  app.reset();
  if (display->getWindow()) SDL_HideWindow(display->getWindow());
  g_displayKeptToTheEnd = display.release();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<LaunchOptions> options = parseCommandLine(args, &error);
  if (!options) {
    std::fprintf(stderr, "tinygarage: %s\n", error.c_str());
    return 2;
  }
  if (options->showHelp) {
    std::fputs(commandLineUsage().c_str(), stdout);
    return 0;
  }
  return run(*options);
}
