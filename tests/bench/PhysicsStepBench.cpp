// The cost of the physics wrapper: one frame of the street race's stepping
// (three sub-steps, each followed by the node sync) against the same world
// driven through Chipmunk directly. The world: a static floor, 200 dynamic
// boxes and wheels in a pile, 20 joints (10 rods, 10 springs).

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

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

// Where body i starts: a loose grid of 20 columns above the floor.
eng::Vec2 startOf(int i) { return {static_cast<float>((i % 20) * 45 - 450), static_cast<float>(40 + (i / 20) * 45)}; }
bool isWheel(int i) { return i % 2 == 1; }

void BM_PhysicsStep(benchmark::State& state) {
  eng::setStderrLogging(false);
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  eng::PhysicsWorld* world = scene->getPhysicsWorld();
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

  std::vector<eng::PhysicsBody*> bodies;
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

  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) world->step(kSubStep);
  }
  benchmark::DoNotOptimize(bodies.front()->getPosition());
  scene->onExit();
  scene->cleanup();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_Bare(benchmark::State& state) {
  eng::setStderrLogging(false);
  // The wrapper's first space prints Chipmunk's banner quietly; make sure
  // this one is not the first.
  eng::RefPtr<eng::Scene> quiet = eng::PhysicsWorld::createScene();
  cpSpace* space = cpSpaceNew();
  cpSpaceSetGravity(space, cpv(0.0, kGravity));
  cpBody* floor = cpBodyNewStatic();
  cpBodySetPosition(floor, cpv(0.0, -10.0));
  cpSpaceAddBody(space, floor);
  cpShape* floorShape = cpSpaceAddShape(space, cpBoxShapeNew(floor, 4000.0, 20.0, 0.0));
  cpShapeSetFriction(floorShape, 1.0);

  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  for (int i = 0; i < kBodies; ++i) {
    eng::Vec2 p = startOf(i);
    cpFloat moment = isWheel(i) ? cpMomentForCircle(10.0, 0.0, 20.0, cpvzero) : cpMomentForBox(10.0, 40.0, 40.0);
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(10.0, moment));
    cpBodySetPosition(body, cpv(p.x, p.y));
    cpShape* shape = isWheel(i) ? cpCircleShapeNew(body, 20.0, cpvzero) : cpBoxShapeNew(body, 40.0, 40.0, 0.0);
    cpShapeSetFriction(shape, 1.0);
    cpSpaceAddShape(space, shape);
    bodies.push_back(body);
    shapes.push_back(shape);
  }
  std::vector<cpConstraint*> joints;
  for (int k = 0; k < kJointPairs; ++k) {
    cpBody* a = bodies[static_cast<size_t>(k * 2)];
    cpBody* b = bodies[static_cast<size_t>(k * 2 + 20)];
    cpBody* c = bodies[static_cast<size_t>(k * 2 + 1)];
    joints.push_back(cpSpaceAddConstraint(space, cpPinJointNew(a, b, cpvzero, cpvzero)));
    cpConstraint* spring =
        cpDampedSpringNew(a, c, cpvzero, cpvzero, cpvdist(cpBodyGetPosition(a), cpBodyGetPosition(c)), 40.0, 0.0);
    cpConstraintSetCollideBodies(spring, cpFalse);
    joints.push_back(cpSpaceAddConstraint(space, spring));
  }

  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) cpSpaceStep(space, kSubStep);
  }
  benchmark::DoNotOptimize(cpBodyGetPosition(bodies.front()));

  for (cpConstraint* j : joints) {
    cpSpaceRemoveConstraint(space, j);
    cpConstraintFree(j);
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    cpSpaceRemoveShape(space, shapes[i]);
    cpShapeFree(shapes[i]);
    cpSpaceRemoveBody(space, bodies[i]);
    cpBodyFree(bodies[i]);
  }
  cpSpaceRemoveShape(space, floorShape);
  cpShapeFree(floorShape);
  cpSpaceRemoveBody(space, floor);
  cpBodyFree(floor);
  cpSpaceFree(space);
}
BENCHMARK(BM_PhysicsStep_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
