#include "game/drive/DriveKit.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

void joinSprungWheel(eng::PhysicsWorld* world, eng::PhysicsBody* body, eng::PhysicsBody* wheel,
                     const WheelSpring& spring) {
  // The wheel's centre in the body's own frame.
  const eng::Vec2 hub = wheel->getPosition() - body->getPosition();
  eng::RefPtr<eng::PhysicsJoint> arm = eng::PhysicsJoint::createGroove(
      body, wheel, {hub.x, hub.y - spring.travel}, {hub.x, hub.y + spring.travel}, {0.f, 0.f});
  eng::RefPtr<eng::PhysicsJoint> holder = eng::PhysicsJoint::createSpring(
      body, wheel, {hub.x, hub.y + spring.springHeight}, {0.f, 0.f}, spring.stiffness, spring.damping);
  arm->setCollisionEnable(false);
  holder->setCollisionEnable(false);
  world->addJoint(arm);
  world->addJoint(holder);
}
