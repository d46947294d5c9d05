// Every test executable runs without a screen or a sound card: SDL's
// offscreen video and dummy audio drivers, unless the caller chose others.
#include <cstdlib>

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessDrivers kHeadlessDrivers;

}  // namespace
