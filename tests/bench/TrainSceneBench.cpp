// The train ride's busiest frame: the candy rain, candies falling from the
// cloud with bodies of their own, over the train on its ten sprung, geared
// wheels and the two track segments, the smoke and the prize on the
// locomotive. One frame of the whole scene (driving, three physics
// sub-steps, the per-frame rules, the actions, particles and the draw
// list, no rasteriser), against building the same draw list alone from the
// frozen tree (bench/SceneFrames.h). Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "game/drive/TrainRace.h"
#include "game/puzzle/ChildScript.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

// The ride played by its scripted child into the candy rain; each frame
// after that is the child driving on through it.
struct TrainInTheRain {
  harness::Harness harness;
  TrainRace* ride = nullptr;
  std::unique_ptr<ChildScript> script;
  ChildHands hands;

  TrainInTheRain() {
    bench::useRealContent();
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

void trainBusiestFrame(benchmark::State& state, bench::Side side) {
  TrainInTheRain train;
  if (!train.raining()) {
    state.SkipWithError("the train ride did not reach its candy rain (asset root?)");
    return;
  }
  bench::timeScene(state, {[&] { train.frame(); }}, side);
  state.counters["bodies"] = static_cast<double>(train.ride->getScene()->getPhysicsWorld()->getBodies().size());
  if (!train.raining()) state.SkipWithError("the rain stopped while timing");
}

void BM_TrainBusiestFrame(benchmark::State& state) { trainBusiestFrame(state, bench::Side::Whole); }
void BM_TrainBusiestFrame_Bare(benchmark::State& state) { trainBusiestFrame(state, bench::Side::Bare); }
BENCHMARK(BM_TrainBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(BM_TrainBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
