// The airplane game's busiest frame: the flight with ten candies, five
// birds with their skeletons, the cloud and star strips, the fuel gauge,
// the sky's sparkles, the exhaust, and a candy and a bird hit every half
// second (burst, sparkle, feathers, flash). One frame is the director's
// update and the building of its draw list, without the rasteriser. Beside
// it, the same number of nodes, quads and particles as plain loops. The
// ratio is the engine's overhead; the frame time is to hold against the
// 20 ms of a 50 fps frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DrawQueue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/AriPlane.h"
#include "harness/Harness.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kFramesBetweenHits = 25;

struct Flight {
  std::unique_ptr<harness::Harness> harness;
  eng::RefPtr<eng::Scene> scene;
  AriPlane* game = nullptr;
  int frame = 0;

  Flight() {
    eng::setStderrLogging(false);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(TG_ASSET_ROOT);
    eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    AudioManager::resetSharedState();
    harness = std::make_unique<harness::Harness>();
    scene = AriPlane::createScene();
    harness->runScene(scene);
    for (const auto& child : scene->getChildren())
      if (auto* layer = dynamic_cast<AriPlane*>(child.get())) game = layer;
    game->activeFlappyAP();
    harness->advance(7.f);  // the candies and birds are on screen
  }

  // A candy and a bird fly into the plane, so their effects keep running.
  void hitSomething() {
    eng::Node* plane = game->getSmallPlane();
    eng::Node* hitBox = plane->getChildByName("AirFAKE");
    const eng::Vec2 at =
        plane->getParent()->convertToNodeSpace(plane->convertToWorldSpace(hitBox->getPosition()));
    const size_t n = static_cast<size_t>(frame / kFramesBetweenHits);
    eng::Sprite* candy = game->getCandies()[n % game->getCandies().size()];
    eng::Sprite* bird = game->getBirds()[n % game->getBirds().size()];
    candy->setPosition(at);
    bird->setPosition(at);
  }

  void step() {
    if (frame++ % kFramesBetweenHits == 0) hitSomething();
    harness->step(kFrame);
  }
};

struct FrameCounts {
  size_t nodes = 0;
  size_t quads = 0;
  size_t particles = 0;
};

FrameCounts countFrame(Flight& flight) {
  FrameCounts counts;
  std::function<void(const eng::Node*)> walk = [&](const eng::Node* node) {
    ++counts.nodes;
    if (auto* system = dynamic_cast<const eng::ParticleSystem*>(node)) counts.particles += system->getParticleCount();
    for (const auto& child : node->getChildren()) walk(child.get());
  };
  walk(flight.scene);
  counts.quads = eng::Director::getInstance()->getDrawQueue().vertices().size() / 4;
  return counts;
}

void BM_FlightFrame(benchmark::State& state) {
  Flight flight;
  for (int i = 0; i < 2 * kFramesBetweenHits; ++i) flight.step();
  FrameCounts counts;
  for (auto _ : state) {
    flight.step();
    benchmark::DoNotOptimize(eng::Director::getInstance()->getDrawQueue().vertices().data());
  }
  counts = countFrame(flight);
  state.counters["nodes"] = static_cast<double>(counts.nodes);
  state.counters["quads"] = static_cast<double>(counts.quads);
  state.counters["particles"] = static_cast<double>(counts.particles);
  state.counters["landed"] = flight.game->hasLanded() ? 1 : 0;
}
// 1,000 frames: 20 s of flight, well inside the tank that the candies keep full.
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The same frame without the engine: every node's transform from its
// position, rotation and scale times its parent's, one quad per drawn
// picture, and the particles stepped in arrays.
struct BareNode {
  float x, y, rotation, scale;
  int parent;
  float a, b, c, d, tx, ty;
};

struct BareParticle {
  float x, y, vx, vy, size, spin, alpha, ttl;
};

void BM_FlightFrame_Bare(benchmark::State& state) {
  FrameCounts counts;
  {
    Flight flight;
    for (int i = 0; i < 2 * kFramesBetweenHits; ++i) flight.step();
    counts = countFrame(flight);
  }
  eng::Random48 random(7);
  auto draw = [&] { return static_cast<float>(random.drand48()); };
  std::vector<BareNode> nodes(counts.nodes);
  for (size_t i = 0; i < nodes.size(); ++i)
    nodes[i] = {draw() * 1334, draw() * 750, draw() * 360, 1.f, i < 4 ? -1 : static_cast<int>(i / 4), 1, 0, 0, 1, 0, 0};
  std::vector<BareParticle> particles(counts.particles);
  auto spawn = [&](BareParticle& p) { p = {0, 0, draw() * 200 - 100, draw() * 200, 30, 0, 1, 0.5f + draw()}; };
  for (auto& p : particles) spawn(p);
  eng::DrawQueue queue;
  eng::Vertex quad[4];
  for (auto _ : state) {
    queue.clear();
    for (BareNode& n : nodes) {
      n.x -= 150.f * kFrame;
      if (n.x < -100) n.x += 1500;
      n.rotation += 65.f * kFrame;
      const float r = eng::degreesToRadians(n.rotation);
      const float ca = std::cos(r) * n.scale, sa = std::sin(r) * n.scale;
      if (n.parent < 0) {
        n.a = ca, n.b = -sa, n.c = sa, n.d = ca, n.tx = n.x, n.ty = n.y;
      } else {
        const BareNode& p = nodes[static_cast<size_t>(n.parent)];
        n.a = p.a * ca + p.c * -sa, n.b = p.b * ca + p.d * -sa;
        n.c = p.a * sa + p.c * ca, n.d = p.b * sa + p.d * ca;
        n.tx = p.a * n.x + p.c * n.y + p.tx, n.ty = p.b * n.x + p.d * n.y + p.ty;
      }
    }
    for (BareParticle& p : particles) {
      p.ttl -= kFrame;
      if (p.ttl <= 0) spawn(p);
      p.vy -= 400.f * kFrame;
      p.x += p.vx * kFrame;
      p.y += p.vy * kFrame;
      p.spin += 250.f * kFrame;
      p.alpha -= kFrame;
    }
    for (size_t q = 0; q < counts.quads; ++q) {
      const BareNode& n = nodes[q % nodes.size()];
      const float w = 50, h = 50;
      quad[0].position = {n.tx, n.ty};
      quad[1].position = {n.tx + n.a * w, n.ty + n.b * w};
      quad[2].position = {n.tx + n.a * w + n.c * h, n.ty + n.b * w + n.d * h};
      quad[3].position = {n.tx + n.c * h, n.ty + n.d * h};
      quad[0].uv = {0, 1}; quad[1].uv = {1, 1}; quad[2].uv = {1, 0}; quad[3].uv = {0, 0};
      for (auto& v : quad) v.color = {255, 255, 255, 255};
      queue.addQuad(nullptr, quad, eng::BlendMode::Normal, 0.f);
    }
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["nodes"] = static_cast<double>(counts.nodes);
  state.counters["quads"] = static_cast<double>(counts.quads);
  state.counters["particles"] = static_cast<double>(counts.particles);
}
BENCHMARK(BM_FlightFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
