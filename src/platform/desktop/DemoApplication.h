#pragma once
// A small engine demo: vehicles from the atlas drive by, balloons rise and
// a label greets; it shows that sprites, labels and actions draw, in a
// window or headless. The game's application object replaces it.

#include "engine/app/Application.h"

namespace eng {

class DemoApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace eng
