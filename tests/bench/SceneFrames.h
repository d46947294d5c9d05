#pragma once
// The shared measure of every whole-scene benchmark pair. The whole side
// times one Director frame of a real scene (update, visit, sort and the
// renderer's submission); the bare side times building the same draw list
// again from the frozen tree, with the same culling to the visible area.
// Both sides run with no renderer, or with the headless GL renderer and
// one synchronisation (a one-pixel read-back) a frame, as the headless
// runner draws when it writes pictures; the GL bare side hands that draw
// list straight to SDL_RenderGeometry.
//
// Counters of the last frame: draws (commands), unseen_draws (wholly off
// screen or outside their clip), left_out (triangle batches the queue
// culled), bound_MB (distinct textures the frame binds), textures_MB (all
// textures held by the cache); over all timed frames: p50_ms, p95_ms,
// max_ms, and the medians of the frame's parts (update_ms, visit_ms,
// sort_ms, submit_ms, sync_ms; the bare side's draw_list_ms).

#include <benchmark/benchmark.h>

#include <functional>

namespace eng {
class Scene;
class SdlDisplay;
}  // namespace eng

namespace bench {

// For a scene of the real content, after its harness is made: the built
// asset root, sounds recorded instead of played, the shared game state at
// its start, no log lines on stderr.
void useRealContent();

enum class Drawing {
  None,  // the draw list is built and sorted, nothing rasterised
  Gl,    // the headless GL renderer draws every frame, one read-back each
};

// The one headless display of the benchmark process (1334 x 750), opened
// on first use and left open until the process ends; nullptr where none
// can be opened.
eng::SdlDisplay* headlessDisplay();

// Waits until the GL driver has drawn what it was given: reads one pixel.
void waitForRasteriser(eng::SdlDisplay& display);

struct FrameLoop {
  // One frame of the game: whatever the scene's player does, then one
  // Director::mainLoop (a harness step).
  std::function<void()> frame;
  // Untimed work before each timed frame (a scene made afresh); may be empty.
  std::function<void()> between = {};
};

enum class Side {
  Whole,  // each timed iteration is one loop.frame
  Bare,   // the scene is first played untimed as far as the whole side
          // plays it (so both end on the same frame); then each timed
          // iteration builds the frozen running scene's draw list again
};

// One side of a whole-scene pair. The first frame (the first upload of
// the scene's textures) is not timed.
void timeScene(benchmark::State& state, const FrameLoop& loop, Side side, Drawing drawing = Drawing::None);

}  // namespace bench
