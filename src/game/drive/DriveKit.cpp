/*
 * Sets up what a driven vehicle needs: two stacked layers, the physics world of the running scene,
 * and the pair of joints that hang a wheel under a body. The world comes back null when the scene
 * has none, so it must be checked before it is passed on for joining. Both joints of a wheel go
 * into that one world.
 */
#include "game/drive/DriveKit.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

DriveLayers addDriveLayers(eng::Node* owner) {
  eng::RefPtr<eng::Layer> world = eng::Layer::create();
  eng::RefPtr<eng::Layer> control = eng::Layer::create();
  for (eng::Layer* layer : {world.get(), control.get()}) {
    layer->setPosition(0.f, 0.f);
    layer->setAnchorPoint({0.5f, 0.5f});
  }
  owner->addChild(world, 1);
  owner->addChild(control, 2);
  return {world.get(), control.get()};
}

eng::PhysicsWorld* physicsWorldOf(eng::Node* layer, const char* who) {
  eng::Scene* scene = layer->getScene();
  eng::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
  if (!world) eng::log("%s: the scene has no physics world; the vehicle stands still", who);
  return world;
}

void joinSprungWheel(eng::PhysicsWorld* world, eng::PhysicsBody* body, eng::PhysicsBody* wheel,
                     const WheelSpring& spring) {
  // The wheel's centre in the body's own frame.
  const eng::Vec2 hub = wheel->getPosition() - body->getPosition();
  // With the default travel of 40, a hub 30 below the body's origin slides between y = -70 and y =
  // 10 in the body's frame.
  eng::RefPtr<eng::PhysicsJoint> arm = eng::PhysicsJoint::createGroove(
      body, wheel, {hub.x, hub.y - spring.travel}, {hub.x, hub.y + spring.travel}, {0.f, 0.f});
  eng::RefPtr<eng::PhysicsJoint> holder = eng::PhysicsJoint::createSpring(
      body, wheel, {hub.x, hub.y + spring.springHeight}, {0.f, 0.f}, spring.stiffness, spring.damping);
  arm->setCollisionEnable(false);
  holder->setCollisionEnable(false);
  world->addJoint(arm);
  world->addJoint(holder);
}
