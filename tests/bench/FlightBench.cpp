// The airplane game's busiest frame: the flight with ten candies, five
// birds with their skeletons, the cloud and star strips, the fuel gauge,
// the sky's sparkles, the exhaust, and a candy and a bird hit every half
// second (burst, sparkle, feathers, flash). One frame is the director's
// update and the building of its draw list, without the rasteriser. Beside
// it, the same draw list built alone from the frozen tree
// (bench/SceneFrames.h); the frame time is to hold against the 20 ms of a
// 50 fps frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/render/Sprite.h"
#include "game/games/transport/AriPlane.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kFramesBetweenHits = 25;

struct Flight {
  std::unique_ptr<harness::Harness> harness;
  eng::RefPtr<eng::Scene> scene;
  AriPlane* game = nullptr;
  int frame = 0;

  Flight() {
    harness = std::make_unique<harness::Harness>();
    bench::useRealContent();
    eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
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
  size_t particles = 0;
};

FrameCounts countFrame(const Flight& flight) {
  FrameCounts counts;
  std::function<void(const eng::Node*)> walk = [&](const eng::Node* node) {
    ++counts.nodes;
    if (auto* system = dynamic_cast<const eng::ParticleSystem*>(node)) counts.particles += system->getParticleCount();
    for (const auto& child : node->getChildren()) walk(child.get());
  };
  walk(flight.scene);
  return counts;
}

void reportCounts(benchmark::State& state, const Flight& flight) {
  const FrameCounts counts = countFrame(flight);
  state.counters["nodes"] = static_cast<double>(counts.nodes);
  state.counters["particles"] = static_cast<double>(counts.particles);
}

void flightFrame(benchmark::State& state, bench::Side side) {
  Flight flight;
  for (int i = 0; i < 2 * kFramesBetweenHits; ++i) flight.step();
  bench::timeScene(state, {[&] { flight.step(); }}, side);
  reportCounts(state, flight);
  state.counters["landed"] = flight.game->hasLanded() ? 1 : 0;
}

void BM_FlightFrame(benchmark::State& state) { flightFrame(state, bench::Side::Whole); }
void BM_FlightFrame_Bare(benchmark::State& state) { flightFrame(state, bench::Side::Bare); }
// 1,000 frames: 20 s of flight, well inside the tank that the candies keep full.
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_FlightFrame_Bare)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
