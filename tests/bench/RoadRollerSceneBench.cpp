// The road-roller game's busiest frame: the end layer (dimming, cheering
// skeleton, flowers) over the finished road with its six lane bars, the
// broken obstacles, the stars flown off and the truck's pour still running
// (GameAtItsEnd.h). Against the 20 ms frame budget.
#include "bench/GameAtItsEnd.h"
#include "game/games/construction/RoadRoller.h"

namespace {

constexpr int kMaxFrames = 15000;

void BM_RoadRollerBusiestFrame(benchmark::State& state) {
  GameAtItsEnd roller(&RoadRoller::createScene, kMaxFrames);
  roller.bench(state, bench::Side::Whole, "the road-roller game");
}
BENCHMARK(BM_RoadRollerBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RoadRollerBusiestFrame_Bare(benchmark::State& state) {
  GameAtItsEnd roller(&RoadRoller::createScene, kMaxFrames);
  roller.bench(state, bench::Side::Bare, "the road-roller game");
}
BENCHMARK(BM_RoadRollerBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
