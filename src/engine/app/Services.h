#pragma once
// The engine's process-wide objects, put back as a fresh process has them.
// Tests call this between cases (the harness does), and the executable at
// its end, so no run inherits another's world.

namespace eng {

// In this order: the director (scenes, actions, schedules, listeners,
// queued main-thread work, view, renderer), every sound, the texture,
// sprite-frame, font and physics-shape caches, the settings store (closed,
// reopened on next use), files and search paths, the deployment settings
// (built-in defaults), the device's language override and URL opener, the
// native bridge, the random generator and its seed clock, the particle
// systems' seed counter and the launch options. Main thread only.
void resetServices();

}  // namespace eng
