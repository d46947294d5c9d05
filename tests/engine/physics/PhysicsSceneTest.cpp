// The world inside a running scene: the director's frames step it, and
// actions move bodies.

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

struct RunningPhysicsScene {
  harness::Harness harness;
  RefPtr<Scene> scene = PhysicsWorld::createScene();
  PhysicsWorld* world = scene->getPhysicsWorld();

  // The scene holds the ball, so the returned pointer is valid as long as the ball stays its
  // child.
  Node* addBall(Vec2 position) {
    RefPtr<Node> ball = Node::create();
    ball->setPosition(position);
    ball->setPhysicsBody(PhysicsBody::createCircle(10.f));
    scene->addChild(ball);
    return ball;
  }
};

TEST(PhysicsSceneTest, FramesStepTheWorldUntilAutomaticSteppingStops) {
  RunningPhysicsScene t;
  t.world->setGravity({0.f, -100.f});
  Node* ball = t.addBall({0.f, 500.f});
  t.harness.runScene(t.scene);
  t.harness.advance(1.f);
  float fallen = 500.f - ball->getPositionY();
  // Free fall covers 100 * 1 / 2 = 50; the tolerance takes up the error of stepping in frames.
  EXPECT_NEAR(fallen, 50.f, 2.f);

  t.world->setAutoStep(false);
  float stopped = ball->getPositionY();
  // The ball was falling at about 100 per second, so even one more step would show in the exact
  // comparison.
  t.harness.advance(0.5f);
  EXPECT_FLOAT_EQ(ball->getPositionY(), stopped);
}

TEST(PhysicsSceneTest, WorldMadeBeforeADirectorResetStillStepsWithTheFrames) {
  // RunningPhysicsScene builds the harness first; this test needs the reverse order and so does
  // not use it.
  RefPtr<Scene> scene = PhysicsWorld::createScene();  // before the harness resets the director
  harness::Harness harness;
  RefPtr<Node> ball = Node::create();
  ball->setPosition(0.f, 500.f);
  ball->setPhysicsBody(PhysicsBody::createCircle(10.f));
  scene->addChild(ball);
  harness.runScene(scene);
  harness.advance(0.5f);
  EXPECT_LT(ball->getPositionY(), 490.f);
}

TEST(PhysicsSceneTest, MoveByActionCarriesTheBodyAlong) {
  RunningPhysicsScene t;
  t.world->setGravity({0.f, 0.f});
  Node* ball = t.addBall({100.f, 100.f});
  t.harness.runScene(t.scene);
  ball->runAction(MoveBy::create(0.3f, {0.f, 200.f}));
  t.harness.advance(0.5f);
  EXPECT_NEAR(ball->getPositionY(), 300.f, 1e-2f);
  EXPECT_NEAR(ball->getPhysicsBody()->getPosition().y, 300.f, 1e-2f);
  // The move runs at 200 / 0.3, about 667 per second, and ends with 0.2 s left. With no gravity to
  // hide it, velocity left in the body would carry the ball past 300.
  EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().y, 0.f, 1e-3f);
}

}  // namespace
}  // namespace eng
