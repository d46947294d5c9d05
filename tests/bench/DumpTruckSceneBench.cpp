// The dump truck game's busiest frame: the second dump, with the bed tipped
// by its timeline, the dust flying, a heap fading in, the truck backing up
// with turning wheels, the scrolled world with eleven filled skips, and the
// road strip running. One frame of the whole scene (update, actions,
// particles and the draw list, no rasteriser), against building the same
// draw list alone from the frozen tree (bench/SceneFrames.h). Against the
// 20 ms frame budget.
#include <benchmark/benchmark.h>

#include "game/games/construction/DumpTruck.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

// The dump truck played by the scripted child into its second dump.
struct DumpTruckAtTheSecondDump {
  harness::Harness harness;
  ScriptedChild child;
  DumpTruck* game = nullptr;

  DumpTruckAtTheSecondDump() {
    bench::useRealContent();
    eng::RefPtr<eng::Scene> scene = DumpTruck::createScene();
    if (!scene) return;  // no content: the benchmarks say so
    harness.runScene(scene);
    harness.step();
    for (const auto& node : harness.runningScene()->getChildren())
      if (auto* layer = dynamic_cast<DumpTruck*>(node.get())) game = layer;
    if (!game) return;
    child.start();
    for (int i = 0; i < 8000 && game->turn() != DumpTruck::Done; ++i) harness.step();
    child.stop();
    harness.advance(3.5f);
  }
  bool atTheSecondDump() const { return game && game->turn() == DumpTruck::Done && !game->gameWon(); }
};

void dumpTruckBusiestFrame(benchmark::State& state, bench::Side side) {
  DumpTruckAtTheSecondDump dumpTruck;
  if (!dumpTruck.atTheSecondDump()) {
    state.SkipWithError("the dump truck game did not reach its second dump");
    return;
  }
  bench::timeScene(state, {[&] { dumpTruck.harness.step(); }}, side);
}

void BM_DumpTruckBusiestFrame(benchmark::State& state) { dumpTruckBusiestFrame(state, bench::Side::Whole); }
void BM_DumpTruckBusiestFrame_Bare(benchmark::State& state) { dumpTruckBusiestFrame(state, bench::Side::Bare); }
BENCHMARK(BM_DumpTruckBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_DumpTruckBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
