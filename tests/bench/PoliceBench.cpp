// The police chase's busiest frame, whole: at the station with both doors
// open, the car, the fox and the rabbit officer leading the fox as three
// skeletons, the camera's follow on the world, the arrows and the station's
// blinking arrow; one frame is the layer's updates, the skeletons' poses,
// the actions and the drawing-list build. Against it: the same number of
// bones posed through plain affine products and the same number of quads
// written into a plain vertex list.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Police.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"

namespace {

Police* policeOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* police = dynamic_cast<Police*>(child.get())) return police;
  return nullptr;
}

// The scripted child plays until the rabbit and the fox have stepped out.
Police* openStation(harness::Harness& game) {
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  AudioManager::resetSharedState();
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

void BM_PoliceStationFrame(benchmark::State& state) {
  eng::setStderrLogging(false);
  harness::Harness game;
  Police* police = openStation(game);
  if (!police) {
    state.SkipWithError("the chase could not be played to the station (asset root?)");
    return;
  }
  for (auto _ : state) game.step();
  state.counters["bones"] = static_cast<double>(boneCount(police));
  state.counters["quads"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().indices().size() / 6);
}
BENCHMARK(BM_PoliceStationFrame)->Unit(benchmark::kMicrosecond);

void BM_PoliceStationFrame_Bare(benchmark::State& state) {
  eng::setStderrLogging(false);
  size_t bones = 0, quads = 0;
  {
    harness::Harness game;
    Police* police = openStation(game);
    if (!police) {
      state.SkipWithError("the chase could not be played to the station (asset root?)");
      return;
    }
    game.step();
    bones = boneCount(police);
    quads = eng::Director::getInstance()->getDrawQueue().indices().size() / 6;
  }
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  struct Vertex {
    float x, y, u, v;
    uint32_t colour;
  };
  std::vector<Affine> local(bones), world(bones);
  std::vector<Vertex> vertices;
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < bones; ++i) {
      Affine& l = local[i];
      l.tx = t + static_cast<float>(i);
      const Affine& p = i ? world[(i - 1) / 2] : Affine{};
      world[i] = {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b, p.a * l.c + p.c * l.d, p.b * l.c + p.d * l.d,
                  p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
    }
    vertices.clear();
    for (size_t q = 0; q < quads; ++q) {
      const Affine& m = world[q % bones];
      for (int k = 0; k < 4; ++k) {
        const float x = (k & 1) * 40.f, y = (k >> 1) * 40.f;
        vertices.push_back({m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, static_cast<float>(k & 1),
                            static_cast<float>(k >> 1), 0xffffffffu});
      }
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["bones"] = static_cast<double>(bones);
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_PoliceStationFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
