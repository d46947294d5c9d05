// The police chase's busiest frame, whole: at the station with both doors
// open, the car, the fox and the rabbit officer leading the fox as three
// skeletons, the camera's follow on the world, the arrows and the station's
// blinking arrow; one frame is the layer's updates, the skeletons' poses,
// the actions and the drawing-list build. Against it: the same draw list
// built alone from the frozen tree (bench/SceneFrames.h). The skeletons'
// own pair is in SkeletonBench.cpp.

#include <benchmark/benchmark.h>

#include "game/audio/AudioManager.h"
#include "game/games/transport/Police.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

Police* policeOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* police = dynamic_cast<Police*>(child.get())) return police;
  return nullptr;
}

// The scripted child plays until the rabbit and the fox have stepped out.
Police* openStation(harness::Harness& game) {
  bench::useRealContent();
  AudioManager::strVehicleChoose = "Police";
  game.runScene(Police::createScene());
  Police* police = policeOf(game.runningScene());
  if (!police) return nullptr;
  ScriptedChild child;
  child.start();
  for (int i = 0; i < 3000 && !police->getEscort(); ++i) game.step();
  child.stop();
  game.advance(0.5f);
  return police->getEscort() ? police : nullptr;
}

size_t boneCount(Police* police) {
  size_t bones = 0;
  for (eng::SkeletonAnimation* skeleton : {police->getPoliceCar(), police->getFox(), police->getRabbitFox()})
    bones += skeleton->getSkeleton().bones().size();
  return bones;
}

void policeStationFrame(benchmark::State& state, bench::Side side) {
  harness::Harness game;
  Police* police = openStation(game);
  if (!police) {
    state.SkipWithError("the chase could not be played to the station (asset root?)");
    return;
  }
  bench::timeScene(state, {[&] { game.step(); }}, side);
  state.counters["bones"] = static_cast<double>(boneCount(police));
}

void BM_PoliceStationFrame(benchmark::State& state) { policeStationFrame(state, bench::Side::Whole); }
void BM_PoliceStationFrame_Bare(benchmark::State& state) { policeStationFrame(state, bench::Side::Bare); }
BENCHMARK(BM_PoliceStationFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_PoliceStationFrame_Bare)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
