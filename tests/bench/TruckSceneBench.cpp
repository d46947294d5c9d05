// The truck game's busiest frame: the end layer over the leaving truck, with
// the end bursts, the flowers and the road strip running. One frame of the
// whole scene (update, actions, particles and the draw list, no
// rasteriser), against building the same draw list alone from the frozen
// tree. Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/games/construction/Truck.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"

namespace {

// The truck played by the scripted child until the end layer has flown in.
struct TruckAtItsEnd {
  harness::Harness harness;
  ScriptedChild child;

  TruckAtItsEnd() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
    harness.runScene(Truck::createScene());
    child.start();
    for (int i = 0; i < 5000 && !harness.runningScene()->findChildRecursive("btnNext"); ++i) harness.step();
    child.stop();  // the end layer stays; no next press
    harness.advance(1.f);
  }
  bool atTheEndLayer() const { return harness.runningScene()->findChildRecursive("btnNext") != nullptr; }
};

void BM_TruckBusiestFrame(benchmark::State& state) {
  TruckAtItsEnd truck;
  for (auto _ : state) truck.harness.step();
  state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
  if (!truck.atTheEndLayer()) state.SkipWithError("the truck game did not reach its end layer");
}
BENCHMARK(BM_TruckBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_TruckBusiestFrame_Bare(benchmark::State& state) {
  TruckAtItsEnd truck;
  eng::Scene* scene = truck.harness.runningScene();
  eng::DrawQueue queue;
  for (auto _ : state) {
    queue.clear();
    scene->visit(queue, eng::AffineTransform::identity());
    queue.sort();
    benchmark::DoNotOptimize(queue.commands().size());
  }
}
BENCHMARK(BM_TruckBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
