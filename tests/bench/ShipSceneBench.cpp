// The fishing game's busiest frame: every fish of a ten-fish round
// swimming and breathing, both bubble columns, the rope shooting out at a
// tapped fish while a caught one jumps to the score table. One frame is the
// director's update (actions, schedules, the physics step) and the
// building of the sorted draw list, without the rasteriser. Against it: the
// same draw list built alone from the frozen tree (bench/SceneFrames.h);
// the ratio is what the scene costs beyond drawing its pictures. The frame
// budget at 50 frames per second is 20 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/audio/AudioManager.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/ShipScript.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

constexpr float kFrame = 0.02f;
// The busy moment lasts about a second; the scene is made afresh after it.
constexpr int kFramesPerScene = 40;

struct BusyShip {
  std::unique_ptr<harness::Harness> game;
  Ship* ship = nullptr;
};

// A round of ten fish, with a fish jumping to the table and the rope
// thrown at the next one.
BusyShip makeBusyShip() {
  BusyShip busy;
  harness::HarnessOptions options;
  options.seedClock = 2;  // a round of ten fish
  busy.game = std::make_unique<harness::Harness>(options);
  bench::useRealContent();
  AudioManager::strVehicleChoose = "Ship";
  busy.game->runScene(Ship::createScene());
  busy.game->step();
  busy.ship = ShipScript::shipOf(busy.game->runningScene());
  if (!busy.ship) return busy;
  auto tapNext = [&] {
    FishSpBody* fish = nullptr;
    for (float t = 0; t < 60 && !(fish = ShipScript::fishToTap(*busy.ship)); t += kFrame) busy.game->step();
    if (fish) busy.game->tap(harness::Harness::centreOf(fish));
  };
  tapNext();
  for (float t = 0; t < 20 && busy.ship->getJumpsInFlight() == 0; t += kFrame) busy.game->step();
  tapNext();
  return busy;
}

void shipBusiestFrame(benchmark::State& state, bench::Side side) {
  BusyShip busy = makeBusyShip();
  if (!busy.ship) {
    state.SkipWithError("the ship scene could not be built");
    return;
  }
  int frames = 0;
  bench::FrameLoop loop;
  loop.frame = [&] { busy.game->step(kFrame); };
  loop.between = [&] {
    if (++frames < kFramesPerScene) return;
    busy = BusyShip();
    busy = makeBusyShip();
    frames = 0;
  };
  bench::timeScene(state, loop, side);
  busy = BusyShip();
}

void BM_ShipBusiestFrame(benchmark::State& state) { shipBusiestFrame(state, bench::Side::Whole); }
void BM_ShipBusiestFrame_Bare(benchmark::State& state) { shipBusiestFrame(state, bench::Side::Bare); }
// A fixed count: each fresh busy scene costs far more to make than to run.
BENCHMARK(BM_ShipBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(4000);
BENCHMARK(BM_ShipBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(4000);

}  // namespace
