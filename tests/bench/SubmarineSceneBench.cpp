// The submarine game's busiest frame: the second (longer) sea with its
// reefs, the stick held so the submarine drifts under the world's gravity
// with the view following it, the light on, the six fish and the
// propeller's bubbles running, and two opened boxes sparkling. One frame of
// the whole scene (the physics step, the follow, actions, particles and
// the draw list, no rasteriser), against building the same draw list alone
// from the frozen tree. Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/games/transport/Submarine.h"
#include "game/games/transport/SubmarineScript.h"
#include "harness/Harness.h"
#include "DrawListBench.h"

namespace {

struct SubmarineUnderWay {
  harness::Harness harness;
  Submarine* game = nullptr;

  SubmarineUnderWay() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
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

void BM_SubmarineBusiestFrame(benchmark::State& state) {
  SubmarineUnderWay sea;
  for (auto _ : state) sea.harness.step();
  state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
  if (!sea.underWay()) state.SkipWithError("the submarine is not under way with two boxes open");
}
BENCHMARK(BM_SubmarineBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SubmarineBusiestFrame_Bare(benchmark::State& state) {
  SubmarineUnderWay sea;
  eng::Scene* scene = sea.harness.runningScene();
  benchDrawListOf(state, scene);
}
BENCHMARK(BM_SubmarineBusiestFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
