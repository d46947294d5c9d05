#pragma once
// What a frame draws, counted as a profiler would: the draw commands, the
// ones that lie wholly outside the visible area or their clip (work for
// nothing), and the triangles the frame left out for that reason.

#include <cstddef>

#include "engine/scene/DrawQueue.h"

namespace harness {

struct DrawCount {
  size_t commands = 0;
  size_t unseen = 0;  // commands wholly off the screen or outside their clip
  size_t leftOut = 0;  // triangle batches the queue did not take, unseen
};

// The director's last frame.
DrawCount countDraws();
DrawCount countDraws(const eng::DrawQueue& queue);

}  // namespace harness
