#pragma once
// The game's side of the platform layer. The executable (or, later, the
// Android entry) makes one application object through createApplication(),
// sets up the window, the renderer and the director, and then calls these
// hooks on the main thread.

#include <memory>
#include <optional>

namespace eng {

class Application {
 public:
  virtual ~Application() = default;

  // The window and the director are ready: configure the view, run the
  // first scene. False ends the run.
  virtual bool applicationDidFinishLaunching() = 0;
  // The window was hidden or minimised: stop the frame loop, pause sound.
  virtual void applicationDidEnterBackground() = 0;
  // The window is back.
  virtual void applicationWillEnterForeground() = 0;
  // Set once the game has finished what the run asked of it (a soak's
  // games): the frame loop stops and the process exits with this code.
  virtual std::optional<int> finishedWithCode() const { return std::nullopt; }
};

// Defined by the program that is linked (src/platform/desktop), which
// returns the game's application object.
std::unique_ptr<Application> createApplication();

}  // namespace eng
