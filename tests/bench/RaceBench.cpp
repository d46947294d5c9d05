// The street race's busiest frame, whole: the vehicle standing among the
// first candies, crates, cones and bridge with every body of the street in
// the world; one frame is the race's updates (driving, three physics
// sub-steps, the per-frame rules, the actions) and the drawing-list build.
// Against it: the same draw list built alone from the frozen tree
// (bench/SceneFrames.h). The physics wrapper's own pair is in
// PhysicsStepBench.cpp.

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/RaceScene.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

RaceScene* raceOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* race = dynamic_cast<RaceScene*>(child.get())) return race;
  return nullptr;
}

// Drives the car into the candies before the first bridge and leaves it there.
RaceScene* openBusyRace(harness::Harness& game) {
  bench::useRealContent();
  AudioManager::strVehicleChoose = "Car";
  game.runScene(RaceScene::createScene());
  game.advance(1.f);
  RaceScene* race = raceOf(game.runningScene());
  if (!race || !race->getGasButton()) return nullptr;
  const eng::Vec2 gas = harness::Harness::centreOf(race->getGasButton());
  game.touchDown(gas);
  for (int i = 0; i < 500 && race->vehicleX() < 2300.f; ++i) game.step();
  game.touchUp(gas);
  game.advance(1.f);
  return race;
}

void raceFrame(benchmark::State& state, bench::Side side) {
  harness::Harness game;
  RaceScene* race = openBusyRace(game);
  if (!race) {
    state.SkipWithError("the race could not be opened (asset root?)");
    return;
  }
  bench::timeScene(state, {[&] { game.step(); }}, side);
  state.counters["bodies"] = static_cast<double>(race->getScene()->getPhysicsWorld()->getBodies().size());
}

void BM_RaceFrame(benchmark::State& state) { raceFrame(state, bench::Side::Whole); }
void BM_RaceFrame_Bare(benchmark::State& state) { raceFrame(state, bench::Side::Bare); }
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RaceFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
