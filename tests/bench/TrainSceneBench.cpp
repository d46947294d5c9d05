// The train ride's busiest frame: the candy rain, candies falling from the
// cloud with bodies of their own, over the train on its ten sprung, geared
// wheels and the two track segments, the smoke and the prize on the
// locomotive. One frame of the whole scene (driving, three physics
// sub-steps, the per-frame rules, the actions, particles and the draw
// list, no rasteriser), against building the same draw list alone from the
// frozen tree. Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/drive/TrainRace.h"
#include "game/puzzle/ChildScript.h"
#include "harness/Harness.h"
#include "DrawListBench.h"

namespace {

// The ride played by its scripted child into the candy rain; each frame
// after that is the child driving on through it.
struct TrainInTheRain {
  harness::Harness harness;
  TrainRace* ride = nullptr;
  std::unique_ptr<ChildScript> script;
  ChildHands hands;

  TrainInTheRain() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
    harness.runScene(TrainRace::createScene());
    harness.step();
    for (const auto& child : harness.runningScene()->getChildren())
      if (auto* layer = dynamic_cast<TrainRace*>(child.get())) ride = layer;
    if (!ride) return;
    script = ride->createChildScript();
    for (int i = 0; i < 20000 && !ride->isRaining(); ++i) frame();
    for (int i = 0; i < 50; ++i) frame();  // the clouds are in, candies falling
  }
  void frame() {
    script->update(harness.frameTime(), hands);
    harness.step();
  }
  bool raining() const { return ride && ride->isRaining(); }
};

void BM_TrainBusiestFrame(benchmark::State& state) {
  TrainInTheRain train;
  if (!train.raining()) {
    state.SkipWithError("the train ride did not reach its candy rain (asset root?)");
    return;
  }
  for (auto _ : state) train.frame();
  state.counters["bodies"] = static_cast<double>(train.ride->getScene()->getPhysicsWorld()->getBodies().size());
  state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
  if (!train.raining()) state.SkipWithError("the rain stopped while timing");
}
BENCHMARK(BM_TrainBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_TrainBusiestFrame_Bare(benchmark::State& state) {
  TrainInTheRain train;
  if (!train.raining()) {
    state.SkipWithError("the train ride did not reach its candy rain (asset root?)");
    return;
  }
  eng::Scene* scene = train.harness.runningScene();
  benchDrawListOf(state, scene);
}
BENCHMARK(BM_TrainBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
