// The ambulance game's busiest frame: the drive to the hospital as the
// street fades out and the hospital fades in, both drawn, the wheels
// turning and the ambulance moving. One frame of the whole scene (update,
// actions and the draw list, no rasteriser), against building the same
// draw list alone from the frozen tree (bench/SceneFrames.h). Against the
// 20 ms frame budget.
#include <benchmark/benchmark.h>

#include "game/audio/AudioManager.h"
#include "game/games/transport/Ambulance.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

// The first stage played by the scripted child until the hospital starts
// to fade in.
struct AmbulanceOnItsDrive {
  harness::Harness harness;
  ScriptedChild child;
  Ambulance* game = nullptr;

  AmbulanceOnItsDrive() {
    bench::useRealContent();
    AudioManager::strVehicleChoose = "Ambulance";
    eng::RefPtr<eng::Scene> scene = Ambulance::createScene();
    harness.runScene(scene);
    for (const auto& node : scene->getChildren())
      if (auto* layer = dynamic_cast<Ambulance*>(node.get())) game = layer;
    child.start();
    for (int i = 0; i < 3000 && game && !fading(); ++i) harness.step();
    child.stop();
  }
  bool fading() const { return game->getHospital()->isVisible() && game->getHospital()->getOpacity() < 255; }
};

void ambulanceDriveFrame(benchmark::State& state, bench::Side side) {
  AmbulanceOnItsDrive drive;
  if (!(drive.game && drive.fading())) {
    state.SkipWithError("the ambulance did not reach its drive");
    return;
  }
  bench::timeScene(state, {[&] { drive.harness.step(); }}, side);
}

void BM_AmbulanceDriveFrame(benchmark::State& state) { ambulanceDriveFrame(state, bench::Side::Whole); }
void BM_AmbulanceDriveFrame_Bare(benchmark::State& state) { ambulanceDriveFrame(state, bench::Side::Bare); }
BENCHMARK(BM_AmbulanceDriveFrame)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_AmbulanceDriveFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
