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
void wholeFrame(benchmark::State& state, bench::Drawing drawing) {
  Scene scene;
  if (!scene.ready()) {
    state.SkipWithError(Scene::kNotReady);
    return;
  }
  bench::timeSceneFrames(state, [&] { scene.harness.step(); }, drawing);
}

template <class Scene>
void bareFrame(benchmark::State& state, bench::Drawing drawing) {
  Scene scene;
  if (!scene.ready()) {
    state.SkipWithError(Scene::kNotReady);
    return;
  }
  bench::timeBareFrames(state, scene.harness.runningScene(), drawing);
}

using bench::Drawing;
void BM_HomeFrame(benchmark::State& state) { wholeFrame<HomeSettled>(state, Drawing::None); }
void BM_HomeFrame_Bare(benchmark::State& state) { bareFrame<HomeSettled>(state, Drawing::None); }
void BM_HomeFrameGl(benchmark::State& state) { wholeFrame<HomeSettled>(state, Drawing::Gl); }
void BM_HomeFrameGl_Bare(benchmark::State& state) { bareFrame<HomeSettled>(state, Drawing::Gl); }
void BM_PuzzleCelebrationFrame(benchmark::State& state) { wholeFrame<BusCelebrating>(state, Drawing::None); }
void BM_PuzzleCelebrationFrame_Bare(benchmark::State& state) { bareFrame<BusCelebrating>(state, Drawing::None); }
void BM_PuzzleCelebrationFrameGl(benchmark::State& state) { wholeFrame<BusCelebrating>(state, Drawing::Gl); }
void BM_PuzzleCelebrationFrameGl_Bare(benchmark::State& state) { bareFrame<BusCelebrating>(state, Drawing::Gl); }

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
