// The truck game's busiest frame: the end layer over the leaving truck, with
// the end bursts, the flowers and the road strip running (GameAtItsEnd.h).
// Against the 20 ms frame budget.
#include "bench/GameAtItsEnd.h"
#include "game/games/construction/Truck.h"

namespace {

void BM_TruckBusiestFrame(benchmark::State& state) {
  GameAtItsEnd truck(&Truck::createScene, 5000);
  truck.bench(state, bench::Side::Whole, "the truck game");
}
BENCHMARK(BM_TruckBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_TruckBusiestFrame_Bare(benchmark::State& state) {
  GameAtItsEnd truck(&Truck::createScene, 5000);
  truck.bench(state, bench::Side::Bare, "the truck game");
}
BENCHMARK(BM_TruckBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
