#pragma once
// What the executable was asked to do, read from its command line. The
// options are a table in LaunchOptions.cpp: a new option is one more row
// there and one more field here.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformOptions.h"

namespace eng {

struct LaunchOptions {
  // No window and no audio device; the fixed-step clock.
  bool headless = false;
  // The window (or headless screen) in pixels.
  int width = 1334;
  int height = 750;
  // Frames to run before quitting; unset: until the window closes (a
  // headless run then stops after kDefaultHeadlessFrames).
  std::optional<int> frames;
  // The last frame as a PNG.
  std::string screenshotPath;
  // Every `screenshotEvery`-th frame as a PNG in `screenshotDir`.
  int screenshotEvery = 0;
  std::string screenshotDir;
  // Shows this scene document alone instead of the game (art checks).
  std::string documentPath;
  // Starts at this vehicle's puzzle instead of the loading scene (a name of
  // the game's vehicle list, checked by the game).
  std::string vehicle;
  // A scripted child plays the running scene.
  bool autoplay = false;
  // With autoplay: the run ends after this many games (0: no soak). A
  // headless soak runs until then, whatever its frame count.
  int soakGames = 0;
  // Pins the seed clock the scenes seed the random generator from.
  std::optional<long> seed;
  // --assets, --data, --deployment, --lang, --online/--offline.
  PlatformOptions platform;
  bool showHelp = false;

  static constexpr int kDefaultHeadlessFrames = 150;
};

// nullopt, with one sentence in `error`, for an unknown option, a missing
// or malformed value. `args` excludes the program name.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, std::string* error = nullptr);
// The help text: one line per option.
std::string commandLineUsage();

// The options of this run, for code that needs them later (the game's
// application object). Defaults until the executable sets them.
const LaunchOptions& launchOptions();
void setLaunchOptions(const LaunchOptions& options);

}  // namespace eng
