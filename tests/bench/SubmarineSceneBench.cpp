// The submarine game's busiest frame: the second (longer) sea with its
// reefs, the stick held so the submarine drifts under the world's gravity
// with the view following it, the light on, the six fish and the
// propeller's bubbles running, and two opened boxes sparkling. One frame of
// the whole scene (the physics step, the follow, actions, particles and
// the draw list, no rasteriser), against building the same draw list alone
// from the frozen tree (bench/SceneFrames.h). Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include "engine/platform/KeyValueStore.h"
#include "game/games/transport/Submarine.h"
#include "game/games/transport/SubmarineScript.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

struct SubmarineUnderWay {
  harness::Harness harness;
  Submarine* game = nullptr;

  SubmarineUnderWay() {
    bench::useRealContent();
    eng::KeyValueStore::getInstance()->setInt(Submarine::kModeKey, 1);
    harness.runScene(Submarine::createScene());
    harness.step();
    game = SubmarineScript::submarineOf(harness.runningScene());
    if (!game) return;
    harness.tapNode(game->lightButton());
    for (int i = 0; i < 2; ++i) {
      game->submarine()->setPosition(game->boxes()[static_cast<size_t>(i)]->getPosition());
      harness.advance(0.7f);
      harness.tap(SubmarineScript::matchingAnswerAt(*game));
      harness.advance(0.5f);
    }
    game->submarine()->setPosition({1800, 420});
    const eng::Vec2 stick = harness::Harness::centreOf(game->joystick());
    harness.touchDown(stick, 1);
    harness.touchMove(stick + eng::Vec2{40, 10}, 1);
    harness.advance(1.f);
  }
  bool underWay() const { return game && game->joystick()->isHeld() && game->answerCount() == 2; }
};

void submarineBusiestFrame(benchmark::State& state, bench::Side side) {
  SubmarineUnderWay sea;
  if (!sea.underWay()) {
    state.SkipWithError("the submarine is not under way with two boxes open");
    return;
  }
  bench::timeScene(state, {[&] { sea.harness.step(); }}, side);
  if (!sea.underWay()) state.SkipWithError("the submarine stopped while timing");
}

void BM_SubmarineBusiestFrame(benchmark::State& state) { submarineBusiestFrame(state, bench::Side::Whole); }
void BM_SubmarineBusiestFrame_Bare(benchmark::State& state) { submarineBusiestFrame(state, bench::Side::Bare); }
BENCHMARK(BM_SubmarineBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SubmarineBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
