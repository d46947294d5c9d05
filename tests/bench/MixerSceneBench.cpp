// The concrete-mixer game's busiest frame: the lighthouse just finished, its
// two end bursts falling over it, the concrete still pouring out of the
// drum, the rabbit cheering and the table rising. One frame of the whole
// scene (update, actions, particles and the draw list, no rasteriser),
// against building the same draw list alone from the frozen tree
// (bench/SceneFrames.h). Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

// The game played by the scripted child until the lighthouse is finished.
struct MixerAtTheLighthouse {
  harness::Harness harness;
  ScriptedChild child;
  ConcreteMixerTruck* game = nullptr;

  MixerAtTheLighthouse() {
    bench::useRealContent();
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

void mixerBusiestFrame(benchmark::State& state, bench::Side side) {
  MixerAtTheLighthouse mixer;
  if (!mixer.atTheLighthouse()) {
    state.SkipWithError("the mixer game did not finish the lighthouse");
    return;
  }
  bench::timeScene(state, {[&] { mixer.harness.step(); }}, side);
}

void BM_MixerBusiestFrame(benchmark::State& state) { mixerBusiestFrame(state, bench::Side::Whole); }
void BM_MixerBusiestFrame_Bare(benchmark::State& state) { mixerBusiestFrame(state, bench::Side::Bare); }
BENCHMARK(BM_MixerBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_MixerBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
