// Whole frames of the two scenes every child sees: the home scene with its
// carousel and the bus's puzzle at its celebration, from the real content.
// Each pair: one Director frame (update, actions, visit, sort, renderer
// submission to no renderer) against the bare draw list of the frozen tree.
// Counters: draw commands, those the frame left out as unseen, the bytes of
// the textures the frame binds and of all textures held, and the frame's
// p50, p95 and slowest time in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "game/app/SharedGameState.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/DrawCount.h"
#include "harness/Harness.h"
#include "DrawListBench.h"

namespace {

struct RealContent {
  harness::Harness harness;
  RealContent() {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
  }
};

struct HomeSettled : RealContent {
  HomeSettled() {
    harness.runScene(ChooseScene::createScene());
    harness.advance(2.f);
  }
  bool ready() const { return true; }
  static constexpr const char* kNotReady = "";
};

// The bus built piece by piece by the scripted child, 1 s into its
// celebration (confetti, the rabbits, the bounce).
struct BusCelebrating : RealContent {
  bool celebrating = false;
  BusCelebrating() {
    AudioManager::strVehicleChoose = "Bus";
    AudioManager::countMax = AudioManager::_listVehicleCount[2];
    harness.runScene(PuzzelMode::createScene());
    ScriptedChild child;
    child.start();
    for (int i = 0; i < 6000 && !celebrating; ++i) {
      harness.step();
      auto* puzzle = dynamic_cast<PuzzelMode*>(harness.runningScene()->getChildren().front().get());
      celebrating = puzzle && puzzle->getRightCount() >= AudioManager::countMax;
    }
    child.stop();
    harness.advance(1.f);
  }
  bool ready() const { return celebrating; }
  static constexpr const char* kNotReady = "the bus's puzzle was not finished";
};

// Bytes of the distinct textures the frame's draw commands bind.
double boundTextureBytes(const eng::DrawQueue& queue) {
  std::set<const eng::Texture*> textures;
  for (const eng::DrawCommand& command : queue.commands())
    if (command.texture) textures.insert(command.texture);
  double bytes = 0;
  for (const eng::Texture* texture : textures) bytes += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
  return bytes;
}

template <class Scene>
void wholeFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready()) {
    state.SkipWithError(Scene::kNotReady);
    return;
  }
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.harness.step();
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  const harness::DrawCount drawn = harness::countDraws();
  state.counters["draws"] = static_cast<double>(drawn.commands);
  state.counters["unseen_draws"] = static_cast<double>(drawn.unseen);
  state.counters["left_out"] = static_cast<double>(drawn.leftOut);
  state.counters["bound_MB"] = boundTextureBytes(eng::Director::getInstance()->getDrawQueue()) / (1 << 20);
  state.counters["textures_MB"] = static_cast<double>(eng::TextureCache::getInstance()->getTextureBytes()) / (1 << 20);
  if (!millis.empty()) {
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
    state.counters["max_ms"] = millis.back();
  }
}

template <class Scene>
void bareDrawList(benchmark::State& state) {
  Scene scene;
  eng::Scene* running = scene.harness.runningScene();
  benchDrawListOf(state, running);
}

void BM_HomeFrame(benchmark::State& state) { wholeFrame<HomeSettled>(state); }
void BM_HomeFrame_Bare(benchmark::State& state) { bareDrawList<HomeSettled>(state); }
void BM_PuzzleCelebrationFrame(benchmark::State& state) { wholeFrame<BusCelebrating>(state); }
void BM_PuzzleCelebrationFrame_Bare(benchmark::State& state) { bareDrawList<BusCelebrating>(state); }

BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_HomeFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_PuzzleCelebrationFrame)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PuzzleCelebrationFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
