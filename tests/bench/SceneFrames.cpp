/*
 * Times a scene either as full director frames or as repeated builds of one draw list, and turns
 * the samples into benchmark counters. timeScene finds the display if drawing is asked for, then
 * hands over to timeWhole or timeBare. The whole side calls the loop's frame function and reads
 * the director's phase times after it; the bare side first plays the same number of frames, then
 * leaves the scene still and visits it again and again. Both work on the one shared director, so
 * the renderer given to it for a run is taken away at the end.
 */
#include "bench/SceneFrames.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "bench/BareSubmission.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlDisplay.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"
#include "game/app/SharedGameState.h"
#include "harness/DrawCount.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMegabyte = 1 << 20;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds of each timed frame, and of its parts.
struct Samples {
  // One entry per timed frame in each list, except that sync stays empty when there is no display.
  std::vector<double> total, update, visit, sort, submit, sync;

  void addPhases(const eng::Director::FramePhases& phases) {
    // The phases are scaled by 1000 to match the other samples: 0.004 becomes 4 ms.
    update.push_back(phases.update * 1e3);
    visit.push_back(phases.visit * 1e3);
    sort.push_back(phases.sort * 1e3);
    submit.push_back(phases.submit * 1e3);
  }
};

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values, so 1, 2, 3, 4 gives 3; an empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void reportTimes(benchmark::State& state, std::vector<double> millis) {
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  // With 100 samples these are indexes 50 and 95 of the sorted list. The division rounds down, so
  // the index stays below the size even for one sample.
  state.counters["p50_ms"] = millis[millis.size() / 2];
  state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
  state.counters["max_ms"] = millis.back();
}

// Bytes of the distinct textures the queue's commands bind.
double boundTextureBytes(const eng::DrawQueue& queue) {
  // A set, so that a texture used by many commands is counted once.
  std::set<const eng::Texture*> textures;
  for (const eng::DrawCommand& command : queue.commands())
    if (command.texture) textures.insert(command.texture);
  double bytes = 0;
  // Counts four bytes a pixel: 1024 x 512 comes to 2097152 bytes, reported as 2 MB.
  for (const eng::Texture* texture : textures) bytes += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
  return bytes;
}

void reportDraws(benchmark::State& state, const eng::DrawQueue& queue) {
  const harness::DrawCount drawn = harness::countDraws(queue);
  state.counters["draws"] = static_cast<double>(drawn.commands);
  state.counters["unseen_draws"] = static_cast<double>(drawn.unseen);
  state.counters["left_out"] = static_cast<double>(drawn.leftOut);
  state.counters["bound_MB"] = boundTextureBytes(queue) / kMegabyte;
  state.counters["textures_MB"] = static_cast<double>(eng::TextureCache::getInstance()->getTextureBytes()) / kMegabyte;
}

}  // namespace

void useRealContent() {
  // These settings are process-wide and stay in force for benchmarks that run later.
  eng::setStderrLogging(false);
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  resetSharedGameState();
}

eng::SdlDisplay* headlessDisplay() {
  // Initialised once, failure included: a null result is kept and opening is not tried again.
  static eng::SdlDisplay* shared = [] {
    eng::DisplayDef def;
    def.width = 1334;
    def.height = 750;
    def.headless = true;
    def.resizable = false;
    // Never closed: textures of every benchmark keep copies on it, and
    // SDL's video is not started twice in one process.
    return eng::SdlDisplay::open(def).release();
  }();
  return shared;
}

void waitForRasteriser(eng::SdlDisplay& display) {
  SDL_Rect onePixel{0, 0, 1, 1};
  Uint32 pixel = 0;
  // The pixel's value does not matter. Reading it back makes the call wait for the drawing queued
  // before it.
  SDL_RenderReadPixels(display.getRenderer().getSdlRenderer(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  benchmark::DoNotOptimize(pixel);
}

namespace {

// The scene's next frames, as the whole side plays them: the first
// (untimed) frame, then `frames` more, each after the loop's untimed work.
void play(const FrameLoop& loop, benchmark::IterationCount frames) {
  // Must keep the same order of calls as timeWhole, or the two sides end on different frames.
  loop.frame();
  for (benchmark::IterationCount i = 0; i < frames; ++i) {
    if (loop.between) loop.between();
    loop.frame();
  }
}

void timeWhole(benchmark::State& state, const FrameLoop& loop, eng::SdlDisplay* display) {
  eng::Director* director = eng::Director::getInstance();
  // A scene made afresh resets the director, renderer and all.
  auto attach = [&] {
    if (display) director->setRenderer(&display->getRenderer());
  };
  attach();
  loop.frame();
  // Finishes the first frame's drawing here, so that it is not charged to the first timed frame.
  if (display) waitForRasteriser(*display);
  Samples samples;
  for (auto _ : state) {
    if (loop.between) {
      state.PauseTiming();
      loop.between();
      attach();
      state.ResumeTiming();
    }
    // Started after the untimed work, so these samples leave it out just as the paused benchmark
    // timer does. The total below includes the sync wait, which is also recorded by itself.
    const Clock::time_point start = Clock::now();
    loop.frame();
    samples.addPhases(director->getLastFramePhases());
    if (display) {
      const Clock::time_point synced = Clock::now();
      waitForRasteriser(*display);
      samples.sync.push_back(millisSince(synced));
    }
    samples.total.push_back(millisSince(start));
  }
  if (display) {
    state.counters["gl_calls"] = display->getRenderer().getLastDrawCallCount();
    state.counters["sync_ms"] = median(samples.sync);
    // Detached so that a later run without drawing does not find this renderer still set. The draw
    // queue still holds the last frame for the counts below.
    director->setRenderer(nullptr);
  }
  reportDraws(state, director->getDrawQueue());
  reportTimes(state, samples.total);
  state.counters["update_ms"] = median(samples.update);
  state.counters["visit_ms"] = median(samples.visit);
  state.counters["sort_ms"] = median(samples.sort);
  state.counters["submit_ms"] = median(samples.submit);
}

void timeBare(benchmark::State& state, const FrameLoop& loop, eng::SdlDisplay* display) {
  // max_iterations is the number of timed iterations in this run, so the scene is played exactly
  // as far as the whole side would take it.
  play(loop, state.max_iterations);
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  if (!scene) {
    state.SkipWithError("no scene to draw");
    return;
  }
  // The director's own culling: the visible area, with either projection.
  const eng::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
  eng::DrawQueue queue;
  // The view is set before the visit so that culling applies as commands are added; sorting needs
  // the full list and comes last.
  auto buildList = [&] {
    queue.clear();
    queue.setView(&visible);
    scene->visit(queue, eng::AffineTransform::identity());
    queue.sort();
  };
  std::unique_ptr<BareSubmission> submission;
  if (display) {
    submission = std::make_unique<BareSubmission>(*display);
    // One build, preparation and draw are done and waited for before timing, which keeps first-use
    // costs out of the samples.
    buildList();
    submission->prepare(queue);
    submission->draw(queue);
    waitForRasteriser(*display);
  }
  std::vector<double> total, drawList, sync;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    buildList();
    // Covers building and sorting only; total also takes in submission and the wait.
    drawList.push_back(millisSince(start));
    if (submission) {
      submission->draw(queue);
      const Clock::time_point synced = Clock::now();
      waitForRasteriser(*display);
      sync.push_back(millisSince(synced));
    }
    benchmark::DoNotOptimize(queue.commands().data());
    total.push_back(millisSince(start));
  }
  if (submission) state.counters["sync_ms"] = median(sync);
  reportDraws(state, queue);
  reportTimes(state, total);
  state.counters["draw_list_ms"] = median(drawList);
}

}  // namespace

void timeScene(benchmark::State& state, const FrameLoop& loop, Side side, Drawing drawing) {
  eng::SdlDisplay* display = nullptr;
  // The display is asked for only when drawing is wanted, so runs without it never open one.
  if (drawing == Drawing::Gl && !(display = headlessDisplay())) {
    state.SkipWithError("no headless display (SDL_VIDEODRIVER=offscreen?)");
    return;
  }
  if (side == Side::Whole)
    timeWhole(state, loop, display);
  else
    timeBare(state, loop, display);
}

}  // namespace bench
