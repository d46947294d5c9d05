// What the two driving games share: a wheel sprung to a body holds it up
// and lets it ride down on its spring, and the smoothed sub-step.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/drive/DriveKit.h"
#include "harness/Harness.h"

namespace {

TEST(DriveKitTest, SubStepFollowsTheFrameTimeSmoothly) {
  SmoothedPhysicsStep step;
  EXPECT_FLOAT_EQ(step.next(0.03f), 0.15f * 0.01f);
  // Steady frames bring it to a third of the frame.
  for (int i = 0; i < 200; ++i) step.next(0.03f);
  EXPECT_NEAR(step.current(), 0.01f, 1e-6f);
  // One long frame moves it only a little.
  EXPECT_NEAR(step.next(0.3f), 0.85f * 0.01f + 0.15f * 0.1f, 1e-6f);
  // A frame of no time takes no step at all.
  EXPECT_FLOAT_EQ(step.next(0.f), 0.f);
}

TEST(DriveKitTest, SprungWheelCarriesTheBodyOnItsSpring) {
  harness::Harness harness;
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  eng::PhysicsWorld* world = scene->getPhysicsWorld();
  world->setGravity({0.f, -1000.f});
  world->setAutoStep(false);
  eng::RefPtr<eng::Node> ground = eng::Node::create();
  eng::RefPtr<eng::PhysicsBody> groundBody = eng::PhysicsBody::createBox({2000.f, 100.f});
  groundBody->setDynamic(false);
  ground->setPhysicsBody(groundBody);
  ground->setPosition(0.f, -50.f);
  eng::RefPtr<eng::Node> body = eng::Node::create();
  body->setPhysicsBody(eng::PhysicsBody::createBox({200.f, 40.f}));
  body->getPhysicsBody()->setMass(10.f);
  body->setPosition(0.f, 100.f);
  eng::RefPtr<eng::Node> wheel = eng::Node::create();
  wheel->setPhysicsBody(eng::PhysicsBody::createCircle(30.f));
  wheel->getPhysicsBody()->setMass(1.f);
  wheel->setPosition(0.f, 30.f);
  for (eng::Node* node : {ground.get(), body.get(), wheel.get()}) scene->addChild(node);
  harness.runScene(scene);

  const WheelSpring spring{20.f, 80.f, 2000.f, 100.f};
  joinSprungWheel(world, body->getPhysicsBody(), wheel->getPhysicsBody(), spring);
  ASSERT_EQ(world->getJoints().size(), 2u);
  for (const auto& joint : world->getJoints()) EXPECT_FALSE(joint->isCollisionEnabled());
  EXPECT_EQ(world->getJoints()[1]->getKind(), eng::PhysicsJoint::Kind::Spring);
  EXPECT_NEAR(world->getJoints()[1]->getDistance(), 80.f, 0.01f);

  for (int i = 0; i < 300; ++i) world->step(1.f / 150.f);
  // The wheel stays on the ground under the body; the body has sunk on
  // the spring by its weight over the stiffness (10 x 1000 / 2000 = 5),
  // well inside the groove.
  EXPECT_NEAR(wheel->getPositionX(), 0.f, 1.f);
  EXPECT_NEAR(wheel->getPositionY(), 30.f, 2.f);
  EXPECT_NEAR(body->getPositionY(), 95.f, 2.f);
}

}  // namespace
