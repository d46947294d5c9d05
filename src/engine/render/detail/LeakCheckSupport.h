#pragma once
// Makes the leak checker of sanitizer builds useful next to Mesa. The GL
// drivers keep what they allocate while starting for the life of the
// process, and some of it is allocated by driver code that is unloaded
// again before the leak check runs, so it cannot even be named in a
// suppression. Builds without AddressSanitizer compile this to nothing.

namespace eng {

// While one lives, this thread's allocations are not reported as leaks.
// Wrap only the start of the video driver, window and renderer in it.
class GraphicsStartupLeakScope {
 public:
  GraphicsStartupLeakScope();
  ~GraphicsStartupLeakScope();
  GraphicsStartupLeakScope(const GraphicsStartupLeakScope&) = delete;
  GraphicsStartupLeakScope& operator=(const GraphicsStartupLeakScope&) = delete;
};

}  // namespace eng
