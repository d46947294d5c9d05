// The street race's busiest frame, whole: the vehicle standing among the
// first candies, crates, cones and bridge with every body of the street in
// the world; one frame is the race's updates (driving, three physics
// sub-steps, the per-frame rules, the actions) and the drawing-list build.
// Against it: a bare Chipmunk space with the same bodies stepped three
// times, and the same number of quads written into a plain vertex list.

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/RaceScene.h"
#include "game/puzzle/ChildScript.h"
#include "harness/Harness.h"

namespace {

RaceScene* raceOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* race = dynamic_cast<RaceScene*>(child.get())) return race;
  return nullptr;
}

// Drives the car into the candies before the first bridge and leaves it there.
RaceScene* openBusyRace(harness::Harness& game) {
  eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  AudioManager::resetSharedState();
  AudioManager::strVehicleChoose = "Car";
  game.runScene(RaceScene::createScene());
  game.advance(1.f);
  RaceScene* race = raceOf(game.runningScene());
  if (!race || !race->getGasButton()) return nullptr;
  const eng::Vec2 gas = harness::Harness::centreOf(race->getGasButton());
  game.touchDown(gas);
  for (int i = 0; i < 500 && race->vehicleX() < 2300.f; ++i) game.step();
  game.touchUp(gas);
  game.advance(1.f);
  return race;
}

void BM_RaceFrame(benchmark::State& state) {
  eng::setStderrLogging(false);
  harness::Harness game;
  RaceScene* race = openBusyRace(game);
  if (!race) {
    state.SkipWithError("the race could not be opened (asset root?)");
    return;
  }
  for (auto _ : state) game.step();
  const eng::DrawQueue& queue = eng::Director::getInstance()->getDrawQueue();
  state.counters["bodies"] = static_cast<double>(race->getScene()->getPhysicsWorld()->getBodies().size());
  state.counters["quads"] = static_cast<double>(queue.indices().size() / 6);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond);

void BM_RaceFrame_Bare(benchmark::State& state) {
  eng::setStderrLogging(false);
  // The counts of the whole-scene frame, read from the race itself.
  size_t bodyCount = 0, quadCount = 0;
  {
    harness::Harness game;
    RaceScene* race = openBusyRace(game);
    if (!race) {
      state.SkipWithError("the race could not be opened (asset root?)");
      return;
    }
    game.step();
    bodyCount = race->getScene()->getPhysicsWorld()->getBodies().size();
    quadCount = eng::Director::getInstance()->getDrawQueue().indices().size() / 6;
  }
  cpSpace* space = cpSpaceNew();
  cpSpaceSetGravity(space, cpv(0, -3000));
  cpShape* floor = cpSpaceAddShape(space, cpSegmentShapeNew(cpSpaceGetStaticBody(space), cpv(-70000, -400),
                                                            cpv(70000, -400), 1.5));
  cpShapeSetFriction(floor, 2.1);
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes{floor};
  for (size_t i = 0; i < bodyCount; ++i) {
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(100, cpMomentForBox(100, 80, 80)));
    cpBodySetPosition(body, cpv(static_cast<double>(i) * 900.0, -350));
    cpShape* shape = cpSpaceAddShape(space, cpBoxShapeNew(body, 80, 80, 0));
    cpShapeSetFriction(shape, 1);
    bodies.push_back(body);
    shapes.push_back(shape);
  }
  for (int i = 0; i < 100; ++i) cpSpaceStep(space, 0.02 / 3);  // settled, as the race's street is
  struct Vertex {
    float x, y, u, v;
    uint32_t colour;
  };
  std::vector<Vertex> vertices;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) cpSpaceStep(space, 0.02 / 3);
    vertices.clear();
    for (size_t q = 0; q < quadCount; ++q) {
      const cpVect p = cpBodyGetPosition(bodies[q % bodies.size()]);
      for (int k = 0; k < 4; ++k)
        vertices.push_back({static_cast<float>(p.x) + (k & 1) * 40.f, static_cast<float>(p.y) + (k >> 1) * 40.f,
                            static_cast<float>(k & 1), static_cast<float>(k >> 1), 0xffffffffu});
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["bodies"] = static_cast<double>(bodyCount);
  state.counters["quads"] = static_cast<double>(quadCount);
  for (cpShape* shape : shapes) {
    cpSpaceRemoveShape(space, shape);
    cpShapeFree(shape);
  }
  for (cpBody* body : bodies) {
    cpSpaceRemoveBody(space, body);
    cpBodyFree(body);
  }
  cpSpaceFree(space);
}
BENCHMARK(BM_RaceFrame_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
