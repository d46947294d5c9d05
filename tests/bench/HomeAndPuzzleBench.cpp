// Whole frames of the two scenes every child sees: the home scene with its
// carousel and the bus's puzzle at its celebration, from the real content.
// Each pair (bench/SceneFrames.h): one Director frame against the draw list
// of the frozen tree; once with no renderer, once (Gl) drawn by the
// headless GL renderer with one read-back a frame.
#include <benchmark/benchmark.h>

#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

struct RealContent {
  harness::Harness harness;
  RealContent() { bench::useRealContent(); }
};

struct HomeSettled : RealContent {
  HomeSettled() {
    harness.runScene(ChooseScene::createScene());
    harness.advance(2.f);
  }
  bool ready() const { return true; }
  static constexpr const char* kNotReady = "";
};

// The bus built piece by piece by the scripted child, 1 s into its
// celebration (confetti, the rabbits, the bounce).
struct BusCelebrating : RealContent {
  bool celebrating = false;
  BusCelebrating() {
    AudioManager::strVehicleChoose = "Bus";
    AudioManager::countMax = AudioManager::_listVehicleCount[2];
    harness.runScene(PuzzelMode::createScene());
    ScriptedChild child;
    child.start();
    for (int i = 0; i < 6000 && !celebrating; ++i) {
      harness.step();
      auto* puzzle = dynamic_cast<PuzzelMode*>(harness.runningScene()->getChildren().front().get());
      celebrating = puzzle && puzzle->getRightCount() >= AudioManager::countMax;
    }
    child.stop();
    harness.advance(1.f);
  }
  bool ready() const { return celebrating; }
  static constexpr const char* kNotReady = "the bus's puzzle was not finished";
};

template <class Scene>
void sceneFrame(benchmark::State& state, bench::Side side, bench::Drawing drawing) {
  Scene scene;
  if (!scene.ready()) {
    state.SkipWithError(Scene::kNotReady);
    return;
  }
  bench::timeScene(state, {[&] { scene.harness.step(); }}, side, drawing);
}

using bench::Drawing;
using bench::Side;
void BM_HomeFrame(benchmark::State& state) { sceneFrame<HomeSettled>(state, Side::Whole, Drawing::None); }
void BM_HomeFrame_Bare(benchmark::State& state) { sceneFrame<HomeSettled>(state, Side::Bare, Drawing::None); }
void BM_HomeFrameGl(benchmark::State& state) { sceneFrame<HomeSettled>(state, Side::Whole, Drawing::Gl); }
void BM_HomeFrameGl_Bare(benchmark::State& state) { sceneFrame<HomeSettled>(state, Side::Bare, Drawing::Gl); }
void BM_PuzzleCelebrationFrame(benchmark::State& state) {
  sceneFrame<BusCelebrating>(state, Side::Whole, Drawing::None);
}
void BM_PuzzleCelebrationFrame_Bare(benchmark::State& state) {
  sceneFrame<BusCelebrating>(state, Side::Bare, Drawing::None);
}
void BM_PuzzleCelebrationFrameGl(benchmark::State& state) {
  sceneFrame<BusCelebrating>(state, Side::Whole, Drawing::Gl);
}
void BM_PuzzleCelebrationFrameGl_Bare(benchmark::State& state) {
  sceneFrame<BusCelebrating>(state, Side::Bare, Drawing::Gl);
}

BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_HomeFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(300);
// Real time: the GL driver rasterises on threads of its own.
BENCHMARK(BM_HomeFrameGl)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_HomeFrameGl_Bare)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_PuzzleCelebrationFrame)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PuzzleCelebrationFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PuzzleCelebrationFrameGl)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
BENCHMARK(BM_PuzzleCelebrationFrameGl_Bare)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
