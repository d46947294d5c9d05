// The game's entry: the platform layer calls createApplication() once and
// drives the object it gets.
#include <memory>

#include "engine/core/Log.h"
#include "game/app/AppDelegate.h"

namespace eng {

std::unique_ptr<Application> createApplication() {
  logWithLevel(LogLevel::Debug, "main", "creating the application object");
  return std::make_unique<AppDelegate>();
}

}  // namespace eng
