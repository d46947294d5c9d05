// The application object this executable runs. Until the game's own
// application class exists, it is the engine demo.

#include "DemoApplication.h"
#include "engine/app/Application.h"

namespace eng {

std::unique_ptr<Application> createApplication() { return std::make_unique<DemoApplication>(); }

}  // namespace eng
