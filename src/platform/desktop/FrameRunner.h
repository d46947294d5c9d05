#pragma once
// The frame loops of the executable: in a window, paced by the clock at
// the director's animation interval, or headless on the fixed-step clock.
// Both write the screenshots the launch options ask for.

#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/render/SdlDisplay.h"

namespace eng {

class FrameRunner {
 public:
  FrameRunner(const LaunchOptions& options, SdlDisplay& display, Application& app)
      : _options(options), _display(display), _app(app) {}

  // Each returns the process's exit code.
  int runWindow();
  int runHeadless();

 private:
  // Asks the renderer for a copy of the coming frame if a screenshot
  // wants it; after the frame, writes it. False when writing failed.
  void prepareCapture(int frame, bool last);
  bool writeCaptures(int frame, bool last);
  void resizeFrame();
  // Blocks until the renderer has drawn every frame asked of it so far.
  void waitForRasteriser();

  const LaunchOptions& _options;
  SdlDisplay& _display;
  Application& _app;
  bool _inBackground = false;
  bool _readBackFailed = false;
};

}  // namespace eng
