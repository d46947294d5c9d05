// The fishing game's busiest frame: every fish of a ten-fish round
// swimming and breathing, both bubble columns, the rope shooting out at a
// tapped fish while a caught one jumps to the score table. One frame is the
// director's update (actions, schedules, the physics step) and the
// building of the sorted draw list, without the rasteriser. Against it: a
// flat tree of as many sprites as that frame draws, each moved by a plain
// loop, visited and sorted; the ratio is what the scene costs beyond
// drawing its pictures. The frame budget at 50 frames per second is 20 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/ShipScript.h"
#include "harness/Harness.h"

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
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  resetSharedGameState();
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

int quadsDrawnBy(const BusyShip& busy) {
  (void)busy;
  return static_cast<int>(eng::Director::getInstance()->getDrawQueue().vertices().size() / 4);  // quads
}

void BM_ShipBusiestFrame(benchmark::State& state) {
  eng::setStderrLogging(false);
  BusyShip busy = makeBusyShip();
  if (!busy.ship) {
    state.SkipWithError("the ship scene could not be built");
    return;
  }
  int frames = 0;
  int quads = 0;
  for (auto _ : state) {
    if (++frames == kFramesPerScene) {
      state.PauseTiming();
      busy = BusyShip();
      busy = makeBusyShip();
      frames = 0;
      state.ResumeTiming();
    }
    eng::Director::getInstance()->mainLoop(kFrame);
    quads = quadsDrawnBy(busy);
  }
  state.counters["quads"] = quads;
  busy = BusyShip();
}
// A fixed count: each fresh busy scene costs far more to make than to run.
BENCHMARK(BM_ShipBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(4000);

// As many sprites as the busiest frame draws, moved and drawn plainly.
void BM_ShipBusiestFrame_Bare(benchmark::State& state) {
  eng::setStderrLogging(false);
  BusyShip busy = makeBusyShip();
  if (!busy.ship) {
    state.SkipWithError("the ship scene could not be built");
    return;
  }
  eng::Director::getInstance()->mainLoop(kFrame);
  const int count = quadsDrawnBy(busy);
  eng::RefPtr<eng::Node> root = eng::Node::create();
  std::vector<eng::Sprite*> sprites;
  for (int i = 0; i < count; ++i) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create("SmallGame/Ship/fish1.png");
    sprite->setPosition({static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 30});
    root->addChild(sprite);
    sprites.push_back(sprite.get());
  }
  eng::DrawQueue queue;
  float x = 0;
  for (auto _ : state) {
    x += 1.f;
    for (eng::Sprite* sprite : sprites) sprite->setPositionX(x);
    queue.clear();
    root->visit(queue, eng::AffineTransform::identity());
    queue.sort();
    benchmark::DoNotOptimize(queue.commands().data());
  }
  state.counters["quads"] = count;
  root = nullptr;
  busy = BusyShip();
}
BENCHMARK(BM_ShipBusiestFrame_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
