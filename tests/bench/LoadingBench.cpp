// The start of the game as a child sees it: the loading scene's frames,
// from its first until the home scene has faded in and drawn a few frames
// of its own, at the game's 50 frames per second from the real content.
// Every frame here is a frame of the loading bar or of the fade, so none
// may freeze: the counters give the slowest frame (and its number, 1 being
// the loading scene's first), the typical one, how many took over 50 ms
// and the slowest frame that built the home scene (the hundredth tick's).
// One iteration is one whole start; each starts from empty caches.
//
// Two variants: with no renderer (the game's own work: decoding, parsing,
// building, visiting) and with the headless GL renderer, reading a pixel
// back after each frame so the frame's uploads and rasterising count too.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/SdlDisplay.h"
#include "engine/scene/Director.h"
#include "game/app/LoadScene.h"
#include "game/app/SharedGameState.h"
#include "harness/Harness.h"

namespace {

constexpr double kFreezeMillis = 50.0;
constexpr int kHomeFramesAfterFade = 10;
constexpr int kMostFrames = 400;  // far past the hand-over; a start that never ends stops here

eng::SdlDisplay* glDisplay() {
  static eng::SdlDisplay* shared = [] {
    eng::DisplayDef def;
    def.width = 1334;
    def.height = 750;
    def.headless = true;
    // Left open until the process ends, as the render benchmarks do.
    return eng::SdlDisplay::open(def).release();
  }();
  return shared;
}

void waitForRasteriser(eng::SdlDisplay* display) {
  SDL_Rect onePixel{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(display->getRenderer().getSdlRenderer(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel,
                       sizeof pixel);
}

struct Start {
  std::vector<double> frameMillis;  // in frame order
  double createMillis = 0;          // building the loading scene, before its first frame
  double handOverMillis = 0;        // the frame that built the home scene and began the fade
  bool reachedHome = false;
};

Start playStart(eng::SdlDisplay* display) {
  Start start;
  harness::Harness harness;
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
  eng::NativeBridge::getInstance()->setNetworkOverride(false);
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  resetSharedGameState();
  eng::Director* director = eng::Director::getInstance();
  if (display) director->setRenderer(&display->getRenderer());

  using Clock = std::chrono::steady_clock;
  auto millisSince = [](Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  };
  const Clock::time_point created = Clock::now();
  eng::RefPtr<eng::Scene> loading = LoadScene::createScene();
  start.createMillis = millisSince(created);
  if (!loading) return start;
  harness.runScene(loading);
  eng::Scene* loadingScene = loading.get();
  loading = nullptr;  // the director holds it; the hand-over releases it

  int homeFrames = 0;
  for (int frame = 0; frame < kMostFrames && homeFrames < kHomeFramesAfterFade; ++frame) {
    const Clock::time_point begun = Clock::now();
    harness.step();
    if (display) waitForRasteriser(display);
    start.frameMillis.push_back(millisSince(begun));
    if (director->isInTransition() && start.handOverMillis == 0) start.handOverMillis = start.frameMillis.back();
    if (director->getRunningScene() != loadingScene && !director->isInTransition()) ++homeFrames;
  }
  start.reachedHome = homeFrames > 0;
  director->setRenderer(nullptr);
  return start;
}

void loadingFrames(benchmark::State& state, eng::SdlDisplay* display) {
  eng::setStderrLogging(false);
  std::vector<double> typical;  // every frame of every start
  double worst = 0, worstFrame = 0, slowStarts = 0, over = 0, create = 0, handOver = 0;
  for (auto _ : state) {
    const Start start = playStart(display);
    if (!start.reachedHome) {
      state.SkipWithError("the loading scene did not hand over to the home scene");
      return;
    }
    double total = 0;
    for (size_t i = 0; i < start.frameMillis.size(); ++i) {
      const double millis = start.frameMillis[i];
      total += millis;
      typical.push_back(millis);
      if (millis > kFreezeMillis) ++over;
      if (millis > worst) {
        worst = millis;
        worstFrame = static_cast<double>(i + 1);
      }
    }
    if (*std::max_element(start.frameMillis.begin(), start.frameMillis.end()) > kFreezeMillis) ++slowStarts;
    create = std::max(create, start.createMillis);
    handOver = std::max(handOver, start.handOverMillis);
    state.SetIterationTime(total / 1000.0);
  }
  std::sort(typical.begin(), typical.end());
  const double starts = static_cast<double>(state.iterations());
  state.counters["max_ms"] = worst;
  state.counters["max_frame"] = worstFrame;
  state.counters["p50_ms"] = typical[typical.size() / 2];
  state.counters["p95_ms"] = typical[typical.size() * 95 / 100];
  state.counters["over_50ms_per_start"] = over / starts;
  state.counters["starts_with_freeze"] = slowStarts;
  state.counters["create_ms"] = create;
  state.counters["handover_ms"] = handOver;
}

void BM_LoadingFrames(benchmark::State& state) { loadingFrames(state, nullptr); }

void BM_LoadingFrames_GL(benchmark::State& state) {
  eng::SdlDisplay* display = glDisplay();
  if (!display) {
    state.SkipWithError("no headless GL display");
    return;
  }
  loadingFrames(state, display);
}

BENCHMARK(BM_LoadingFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(BM_LoadingFrames_GL)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
