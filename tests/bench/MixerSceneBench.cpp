// The concrete-mixer game's busiest frame: the lighthouse just finished, its
// two end bursts falling over it, the concrete still pouring out of the
// drum, the rabbit cheering and the table rising. One frame of the whole
// scene (update, actions, particles and the draw list, no rasteriser),
// against building the same draw list alone from the frozen tree. Against
// the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "DrawListBench.h"

namespace {

// The game played by the scripted child until the lighthouse is finished.
struct MixerAtTheLighthouse {
  harness::Harness harness;
  ScriptedChild child;
  ConcreteMixerTruck* game = nullptr;

  MixerAtTheLighthouse() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
    eng::RefPtr<eng::Scene> scene = ConcreteMixerTruck::createScene();
    if (!scene) return;
    harness.runScene(scene);
    for (const auto& node : harness.runningScene()->getChildren())
      if (auto* layer = dynamic_cast<ConcreteMixerTruck*>(node.get())) game = layer;
    if (!game) return;
    child.start();
    // The bar of the lighthouse is full at 100; its bursts start half a second later.
    for (int i = 0; i < 20000 && !(game->step() == 7 && game->bar(1)->getPercent() >= 100.f); ++i) harness.step();
    child.stop();
    harness.advance(0.7f);
  }
  bool atTheLighthouse() const { return game && game->step() == 7 && game->bar(1)->getPercent() >= 100.f; }
};

void BM_MixerBusiestFrame(benchmark::State& state) {
  MixerAtTheLighthouse mixer;
  for (auto _ : state) mixer.harness.step();
  state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
  if (!mixer.atTheLighthouse()) state.SkipWithError("the mixer game did not finish the lighthouse");
}
BENCHMARK(BM_MixerBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_MixerBusiestFrame_Bare(benchmark::State& state) {
  MixerAtTheLighthouse mixer;
  eng::Scene* scene = mixer.harness.runningScene();
  benchDrawListOf(state, scene);
}
BENCHMARK(BM_MixerBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
