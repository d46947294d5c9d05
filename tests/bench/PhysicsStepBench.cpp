// The cost of the physics wrapper: one frame of the street race's stepping
// (three sub-steps, each followed by the node sync) against the same
// world's space stepped by Chipmunk directly. The world: a static floor,
// 200 dynamic boxes and wheels settled in a pile, 20 joints (10 rods, 10
// springs). Each side builds and settles the same pile, then steps a fixed
// number of frames; the contact counters show both piles agree.

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kBodies = 200;
constexpr int kJointPairs = 10;  // each pair: one rod and one spring
constexpr float kSubStep = 1.f / 150.f;
constexpr float kGravity = -3000.f;
// Four seconds of frames before timing: the pile has fallen and lies still.
constexpr int kSettleFrames = 200;
// The same number of frames on both sides, so both end where they started.
constexpr int kTimedFrames = 500;

// Where body i starts: a loose grid of 20 columns above the floor.
eng::Vec2 startOf(int i) { return {static_cast<float>((i % 20) * 45 - 450), static_cast<float>(40 + (i / 20) * 45)}; }
bool isWheel(int i) { return i % 2 == 1; }

// The pile in a scene of its own, settled: every run of either side starts
// from the same bodies in the same places, touching in the same places.
struct SettledPile {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  eng::PhysicsWorld* world = scene->getPhysicsWorld();
  std::vector<eng::PhysicsBody*> bodies;

  SettledPile() {
    world->setGravity({0.f, kGravity});
    world->setAutoStep(false);
    eng::RefPtr<eng::Node> layer = eng::Node::create();
    scene->addChild(layer);
    scene->onEnter();

    eng::RefPtr<eng::Node> floor = eng::Node::create();
    eng::RefPtr<eng::PhysicsBody> floorBody = eng::PhysicsBody::createBox({4000.f, 20.f}, {1.f, 0.f, 1.f});
    floorBody->setDynamic(false);
    floor->setPosition(0.f, -10.f);
    floor->setPhysicsBody(floorBody);
    layer->addChild(floor);

    for (int i = 0; i < kBodies; ++i) {
      eng::RefPtr<eng::Node> node = eng::Node::create();
      node->setPosition(startOf(i));
      eng::PhysicsMaterial material{1.f, 0.f, 1.f};
      node->setPhysicsBody(isWheel(i) ? eng::PhysicsBody::createCircle(20.f, material)
                                      : eng::PhysicsBody::createBox({40.f, 40.f}, material));
      node->getPhysicsBody()->setMass(10.f);
      layer->addChild(node);
      bodies.push_back(node->getPhysicsBody());
    }
    for (int k = 0; k < kJointPairs; ++k) {
      eng::PhysicsBody* a = bodies[static_cast<size_t>(k * 2)];
      eng::PhysicsBody* b = bodies[static_cast<size_t>(k * 2 + 20)];  // the one above
      world->addJoint(eng::PhysicsJoint::createDistance(a, b, {}, {}));
      auto spring = eng::PhysicsJoint::createSpring(a, bodies[static_cast<size_t>(k * 2 + 1)], {}, {}, 40.f, 0.f);
      spring->setCollisionEnable(false);
      world->addJoint(spring);
    }
    for (int frame = 0; frame < kSettleFrames; ++frame)
      for (int i = 0; i < 3; ++i) world->step(kSubStep);
  }
  ~SettledPile() {
    scene->onExit();
    scene->cleanup();
  }

  // Pairs of shapes touching now.
  size_t contacts() const {
    std::set<cpArbiter*> arbiters;
    cpSpaceEachBody(
        world->getChipmunkSpace(),
        [](cpBody* body, void* found) {
          cpBodyEachArbiter(
              body,
              [](cpBody*, cpArbiter* arbiter, void* into) {
                static_cast<std::set<cpArbiter*>*>(into)->insert(arbiter);
              },
              found);
        },
        &arbiters);
    return arbiters.size();
  }
  void report(benchmark::State& state) const {
    state.counters["contacts"] = static_cast<double>(contacts());
    state.counters["bodies"] = static_cast<double>(bodies.size());
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  eng::setStderrLogging(false);
  SettledPile pile;
  for (auto _ : state)
    for (int i = 0; i < 3; ++i) pile.world->step(kSubStep);
  benchmark::DoNotOptimize(pile.bodies.front()->getPosition());
  pile.report(state);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);

// The same settled pile, its space stepped by Chipmunk alone: no node sync.
void BM_PhysicsStep_Bare(benchmark::State& state) {
  eng::setStderrLogging(false);
  SettledPile pile;
  cpSpace* space = pile.world->getChipmunkSpace();
  for (auto _ : state)
    for (int i = 0; i < 3; ++i) cpSpaceStep(space, kSubStep);
  benchmark::DoNotOptimize(pile.bodies.front()->getPosition());
  pile.report(state);
}
BENCHMARK(BM_PhysicsStep_Bare)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);

}  // namespace
