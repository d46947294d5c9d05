// The road-roller game's busiest frame: the end layer (dimming, cheering
// skeleton, flowers) over the finished road, its three bars of each lane,
// the broken obstacles, the stars flown off and the truck's pour still
// running. One frame of the whole scene (update, actions, particles and
// the draw list, no rasteriser), against building the same draw list
// alone from the frozen tree. Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/games/construction/RoadRoller.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"

namespace {

// The road roller played by the scripted child until the end layer has flown in.
struct RoadRollerAtItsEnd {
  harness::Harness harness;
  ScriptedChild child;

  RoadRollerAtItsEnd() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
    harness.runScene(RoadRoller::createScene());
    child.start();
    for (int i = 0; i < 15000 && !harness.runningScene()->findChildRecursive("btnNext"); ++i) harness.step();
    child.stop();  // the end layer stays; no next press
    harness.advance(1.f);
  }
  bool atTheEndLayer() const { return harness.runningScene()->findChildRecursive("btnNext") != nullptr; }
};

void BM_RoadRollerBusiestFrame(benchmark::State& state) {
  RoadRollerAtItsEnd roller;
  for (auto _ : state) roller.harness.step();
  state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
  if (!roller.atTheEndLayer()) state.SkipWithError("the road-roller game did not reach its end layer");
}
BENCHMARK(BM_RoadRollerBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RoadRollerBusiestFrame_Bare(benchmark::State& state) {
  RoadRollerAtItsEnd roller;
  eng::Scene* scene = roller.harness.runningScene();
  eng::DrawQueue queue;
  for (auto _ : state) {
    queue.clear();
    scene->visit(queue, eng::AffineTransform::identity());
    queue.sort();
    benchmark::DoNotOptimize(queue.commands().size());
  }
}
BENCHMARK(BM_RoadRollerBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
