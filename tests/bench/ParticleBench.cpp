// One frame of 20 particle systems of 200 particles each: update and draw
// into a DrawQueue, beside the same particle arithmetic and the same quads
// written as plain loops. The ratio of the two is the engine's overhead.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/DrawQueue.h"

namespace {

// 20 systems of 200 give 4,000 particles a frame. Both sides take these counts and the 0.02 s
// frame from here, so their times stay comparable when one is changed.
constexpr int kSystems = 20;
constexpr int kParticles = 200;
constexpr float kFrame = 0.02f;

eng::ParticleSystemDef benchDef() {
  eng::ParticleSystemDef def;
  def.totalParticles = kParticles;
  def.life = 1.f;
  def.lifeVar = 0.3f;
  // The shortest life is 1.0 - 0.3 = 0.7 s, and 200 / 0.7 is about 286 births a second, or nearly
  // 6 a frame. At the mean life of 1 s only about 200 a second die, so births outrun deaths.
  def.emissionRate = kParticles / 0.7f;  // keeps every system full
  def.angle = 90.f;
  def.angleVar = 40.f;
  def.speed = 150.f;
  def.speedVar = 30.f;
  def.gravity = {0.f, -200.f};
  def.positionVar = {20.f, 5.f};
  def.startSize = 20.f;
  def.endSize = 6.f;
  def.startSpin = 0.f;
  def.endSpin = 180.f;
  // The bare twin's spawn repeats these colours, and the sizes and spins above, as literal
  // numbers. A change here has to be made there too.
  def.startColor = {1.f, 0.8f, 0.2f, 1.f};
  def.endColor = {1.f, 0.3f, 0.7f, 0.f};
  return def;
}

// The 20 systems, full.
eng::RefPtr<eng::Node> filledSystems() {
  auto root = eng::Node::create();
  for (int i = 0; i < kSystems; ++i) {
    auto system = eng::ParticleSystem::createWithDef(benchDef());
    system->setPosition(60.f * static_cast<float>(i), 300.f);
    root->addChild(system);
  }
  // 100 frames of 0.02 s are 2 s, well past the 0.7 s needed to emit 200 particles and the longest
  // life of 1.3 s, so timing starts on systems in their steady state.
  for (int i = 0; i < 100; ++i)
    for (const auto& child : root->getChildren()) child->update(kFrame);
  return root;
}

void BM_Particles(benchmark::State& state) {
  eng::setStderrLogging(false);
  auto root = filledSystems();
  auto updateAll = [&] {
    for (const auto& child : root->getChildren()) child->update(kFrame);
  };
  eng::DrawQueue queue;
  size_t quads = 0;
  for (auto _ : state) {
    // Without the clear, each iteration would add its quads to those of the frames before.
    queue.clear();
    updateAll();
    root->visit(queue, eng::AffineTransform::identity());
    quads = queue.vertices().size() / 4;
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMicrosecond);

// The draw half alone: the same full systems put into the queue, no update.
void BM_ParticlesIntoQueue(benchmark::State& state) {
  eng::setStderrLogging(false);
  auto root = filledSystems();
  eng::DrawQueue queue;
  // The particles stand still between iterations, so the time BM_Particles takes beyond this is
  // the cost of the updates.
  for (auto _ : state) {
    queue.clear();
    root->visit(queue, eng::AffineTransform::identity());
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(queue.vertices().size() / 4);
}
BENCHMARK(BM_ParticlesIntoQueue)->Unit(benchmark::kMicrosecond);

// The same work without the engine: arrays of particles, the same
// gravity-mode step, respawn at the emitter and one quad each.
struct BareParticle {
  // Positions are relative to the emitter. The fields starting with d are changes per second, and
  // ttl is the seconds left to live.
  float x, y, vx, vy, r, g, b, a, dr, dg, db, da, size, dsize, spin, dspin, ttl;
};

void BM_Particles_Bare(benchmark::State& state) {
  eng::Random48 random(7);
  // Maps drand48's [0, 1) to [-1, 1), so a life falls between 0.7 and 1.3 s and the divisions by
  // it below never meet zero.
  auto spread = [&] { return static_cast<float>(random.drand48() * 2.0 - 1.0); };
  const eng::ParticleSystemDef def = benchDef();
  auto spawn = [&](BareParticle& p) {
    float life = def.life + def.lifeVar * spread();
    float angle = eng::degreesToRadians(def.angle + def.angleVar * spread());
    float speed = def.speed + def.speedVar * spread();
    // Each rate is end minus start over the life: size goes from 20 to 6, hence -14 / life, and
    // green from 0.8 to 0.3, hence -0.5 / life.
    p = BareParticle{def.positionVar.x * spread(), def.positionVar.y * spread(), std::cos(angle) * speed,
                     std::sin(angle) * speed, 1.f, 0.8f, 0.2f, 1.f, 0.f, -0.5f / life, 0.5f / life, -1.f / life,
                     20.f, -14.f / life, 0.f, 180.f / life, life};
  };
  std::vector<std::vector<BareParticle>> systems(kSystems, std::vector<BareParticle>(kParticles));
  for (auto& system : systems)
    for (auto& p : system) spawn(p);
  eng::DrawQueue queue;
  eng::Vertex quad[4];
  for (auto _ : state) {
    queue.clear();
    for (int s = 0; s < kSystems; ++s) {
      float ox = 60.f * static_cast<float>(s), oy = 300.f;
      for (BareParticle& p : systems[static_cast<size_t>(s)]) {
        p.ttl -= kFrame;
        // A dead particle is replaced in its own slot and still moves and draws this frame, so the
        // count stays at 200 with no removal.
        if (p.ttl <= 0.f) spawn(p);
        p.vx += def.gravity.x * kFrame;
        p.vy += def.gravity.y * kFrame;
        p.x += p.vx * kFrame;
        p.y += p.vy * kFrame;
        p.r += p.dr * kFrame; p.g += p.dg * kFrame; p.b += p.db * kFrame; p.a += p.da * kFrame;
        p.size += p.dsize * kFrame;
        p.spin += p.dspin * kFrame;
        // The cosine and sine are already scaled by half the size, so each corner is a plain sum.
        // Size 20 at spin 0 gives c = 10 and sn = 0, and corner 0 lies at (cx - 10, cy - 10); at
        // spin 90 it moves to (cx - 10, cy + 10), a clockwise turn with y up.
        float half = p.size * 0.5f, rad = eng::degreesToRadians(p.spin);
        float c = std::cos(rad) * half, sn = std::sin(rad) * half;
        float cx = ox + p.x, cy = oy + p.y;
        quad[0].position = {cx - c - sn, cy + sn - c};
        quad[1].position = {cx + c - sn, cy - sn - c};
        quad[2].position = {cx + c + sn, cy - sn + c};
        quad[3].position = {cx - c + sn, cy + sn + c};
        eng::Color4B color = eng::Color4F{p.r, p.g, p.b, p.a}.toColor4B();
        quad[0].uv = {0, 1}; quad[1].uv = {1, 1}; quad[2].uv = {1, 0}; quad[3].uv = {0, 0};
        for (auto& v : quad) v.color = color;
        queue.addQuad(nullptr, quad, eng::BlendMode::Normal, 0.f);
      }
    }
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(queue.vertices().size() / 4);
}
BENCHMARK(BM_Particles_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
