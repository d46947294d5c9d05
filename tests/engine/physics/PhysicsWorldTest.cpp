/*
 * Steps a physics world by hand and checks where bodies and their nodes end up. Most tests build a
 * PhysicsTestScene, which switches automatic stepping off and enters the scene, so time passes
 * only through step or run. Positions travel both ways: a step moves the body and its node
 * follows, while moving a node or its parent moves the body. Expected numbers are worked out from
 * the world's step rule, not from the continuous formulas, so they depend on the order in which a
 * step moves and accelerates.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace eng {
namespace {

using test::PhysicsTestScene;

TEST(PhysicsWorldTest, FallingBodyMatchesStepwiseGravity) {
  PhysicsTestScene t({0.f, -100.f});
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(10.f), {100.f, 500.f});
  const int steps = 60;
  const float dt = 1.f / 60.f;
  t.run(1.f, dt);
  // Each step moves by the velocity it starts with, then gravity adds to
  // it: after n steps the fall is g dt^2 n(n-1)/2 and the speed g n dt.
  float fallen = 100.f * dt * dt * steps * (steps - 1) / 2.f;
  // The fall is 100 / 3600 x 1770, about 49.17, so the ball ends near 450.83 and not at the 450 of
  // continuous motion.
  EXPECT_NEAR(ball->getPositionY(), 500.f - fallen, 0.01f);
  EXPECT_NEAR(ball->getPositionX(), 100.f, 1e-4f);
  EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().y, -100.f, 1e-3f);
}

TEST(PhysicsWorldTest, ManualSteppingOnlyWhenAutomaticSteppingIsOff) {
  PhysicsTestScene t;
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 300.f});
  t.world->update(0.1f);  // the frame's own step is off
  t.world->update(0.1f);
  EXPECT_FLOAT_EQ(ball->getPositionY(), 300.f);
  // Two steps are needed: the first moves the ball by its starting velocity of zero and only then
  // adds gravity, so the fall shows from the second on.
  t.world->step(0.1f);
  t.world->step(0.1f);
  EXPECT_LT(ball->getPositionY(), 300.f);

  t.world->setAutoStep(true);
  float before = ball->getPositionY();
  // One update is enough here, because the ball already has speed from the manual steps.
  t.world->update(0.1f);
  EXPECT_LT(ball->getPositionY(), before);
}

// Builds the scene by hand, since PhysicsTestScene would enter it in its constructor. Bodies join
// the world in onEnter and leave it in onExit, so before that there is nothing to move.
TEST(PhysicsWorldTest, AutomaticStepWaitsForTheSceneToRun) {
  RefPtr<Scene> scene = PhysicsWorld::createScene();
  RefPtr<Node> ball = Node::create();
  ball->setPosition(0.f, 300.f);
  ball->setPhysicsBody(PhysicsBody::createCircle(10.f));
  scene->addChild(ball);
  scene->getPhysicsWorld()->update(0.1f);
  // The second update matters: a single one would leave a resting ball in place even if stepping
  // were on.
  scene->getPhysicsWorld()->update(0.1f);
  EXPECT_FLOAT_EQ(ball->getPositionY(), 300.f);
  EXPECT_TRUE(scene->getPhysicsWorld()->getBodies().empty());
  scene->onEnter();
  EXPECT_EQ(scene->getPhysicsWorld()->getBodies().size(), 1u);
  scene->getPhysicsWorld()->update(0.1f);
  scene->getPhysicsWorld()->update(0.1f);
  EXPECT_LT(ball->getPositionY(), 300.f);
  scene->onExit();
  EXPECT_TRUE(scene->getPhysicsWorld()->getBodies().empty());
}

TEST(PhysicsWorldTest, ZeroAndBrokenTimeStepsChangeNothing) {
  PhysicsTestScene t;
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 300.f});
  // NaN fails every comparison and infinity is greater than zero, so a plain test for dt <= 0
  // would let both through. All four go to the same ball, so speed wrongly gained in one call can
  // show as movement in a later one.
  for (float dt : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    t.world->step(dt);
  EXPECT_FLOAT_EQ(ball->getPositionY(), 300.f);
}

TEST(PhysicsWorldTest, RemovedBodyLeavesNodeWhereItSettled) {
  PhysicsTestScene t;
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 300.f});
  t.run(0.5f);
  Vec2 settled = ball->getPosition();
  // The body leaves the world but stays attached to its node, which is why it can still be asked
  // for its world below.
  ball->getPhysicsBody()->removeFromWorld();
  t.run(0.5f);
  // Compared exactly, as nothing may write to the position once the body is out.
  EXPECT_EQ(ball->getPosition(), settled);
  EXPECT_EQ(ball->getPhysicsBody()->getWorld(), nullptr);
  EXPECT_TRUE(t.world->getBodies().empty());
  // Leaving and entering the scene again does not bring it back.
  ball->onExit();
  ball->onEnter();
  EXPECT_TRUE(t.world->getBodies().empty());
}

TEST(PhysicsWorldTest, BodyWithoutGravityStaysPut) {
  PhysicsTestScene t;
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 300.f});
  ball->getPhysicsBody()->setGravityEnable(false);
  t.run(1.f);
  EXPECT_FLOAT_EQ(ball->getPositionY(), 300.f);
}

TEST(PhysicsWorldTest, DampingAndLimitsSlowTheBody) {
  PhysicsTestScene t({0.f, 0.f});
  PhysicsBody* damped = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 0.f})->getPhysicsBody();
  // Placed 500 away so that the two circles, each of radius 10, never touch and change each
  // other's speed.
  PhysicsBody* limited = t.addBodyNode(PhysicsBody::createCircle(10.f), {500.f, 0.f})->getPhysicsBody();
  damped->setLinearDamping(1.f);
  damped->setAngularDamping(1.f);
  damped->setVelocity({100.f, 0.f});
  damped->setAngularVelocity(10.f);
  limited->setVelocityLimit(50.f);
  limited->setAngularVelocityLimit(2.f);
  limited->setVelocity({0.f, 400.f});
  limited->setAngularVelocity(-10.f);
  t.world->step(0.1f);
  // Damping divides by 1 + damping x dt: 100 / 1.1 is about 90.9, where multiplying by 1 - 0.1
  // would give 90.
  EXPECT_NEAR(damped->getVelocity().x, 100.f / 1.1f, 1e-3f);
  EXPECT_NEAR(damped->getAngularVelocity(), 10.f / 1.1f, 1e-3f);
  EXPECT_NEAR(limited->getVelocity().y, 50.f, 1e-3f);
  // The limit caps the size of the spin and keeps its direction, so -10 becomes -2.
  EXPECT_NEAR(limited->getAngularVelocity(), -2.f, 1e-3f);
}

TEST(PhysicsWorldTest, ForceAndImpulsePushInSceneDirectionsForOneStep) {
  PhysicsTestScene t({0.f, 0.f});
  Node* box = t.addBodyNode(PhysicsBody::createBox({10.f, 10.f}), {0.f, 0.f});
  box->setRotation(90.f);  // turned: pushes must not turn with it
  PhysicsBody* body = box->getPhysicsBody();
  body->setMass(2.f);
  body->applyImpulse({10.f, 0.f});
  // An impulse changes the velocity at once, before any step: 10 / 2 = 5.
  EXPECT_NEAR(body->getVelocity().x, 5.f, 1e-4f);
  EXPECT_NEAR(body->getVelocity().y, 0.f, 1e-4f);
  body->applyForce({0.f, -20.f});
  t.world->step(0.5f);
  t.world->step(0.5f);  // the force is spent after one step
  // One step of force gives -20 / 2 x 0.5 = -5. Had the force lasted through the second step, the
  // speed would be -10.
  EXPECT_NEAR(body->getVelocity().y, -20.f / 2.f * 0.5f, 1e-4f);
  EXPECT_NEAR(body->getAngularVelocity(), 0.f, 1e-5f);
}

TEST(PhysicsWorldTest, NodeRotationFollowsTheBodyClockwise) {
  PhysicsTestScene t({0.f, 0.f});
  Node* wheel = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, 0.f});
  // The body turns in radians, counter-clockwise positive; the node in degrees, clockwise
  // positive. Half a second at -pi is -pi / 2, which the node shows as +90.
  wheel->getPhysicsBody()->setAngularVelocity(-kPi);  // clockwise half a turn a second
  t.world->step(0.5f);
  EXPECT_NEAR(wheel->getRotation(), 90.f, 1e-3f);
}

TEST(PhysicsWorldTest, MovingNodeOrAncestorMovesItsBody) {
  PhysicsTestScene t({0.f, 0.f});
  RefPtr<Node> camera = Node::create();
  t.scene->addChild(camera);
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {100.f, 100.f}, camera);
  EXPECT_EQ(box->getPhysicsBody()->getPosition(), Vec2(100.f, 100.f));

  box->setPosition(150.f, 100.f);
  // The node's own setters reach the body straight away, with no step in between.
  EXPECT_EQ(box->getPhysicsBody()->getPosition(), Vec2(150.f, 100.f));
  box->setRotation(30.f);
  EXPECT_NEAR(box->getPhysicsBody()->getRotation(), 30.f, 1e-4f);

  camera->setPosition(-50.f, 0.f);
  // The check on a moved parent comes after a step. The body then stands at 150 - 50 = 100 in the
  // scene, while the node keeps 150 in its parent's coordinates.
  t.world->step(1.f / 60.f);
  EXPECT_NEAR(box->getPhysicsBody()->getPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(box->getPositionX(), 150.f, 1e-3f);  // still where it was on the camera layer
}

TEST(PhysicsWorldTest, DepthZoomOfALayerDoesNotMoveItsBodies) {
  PhysicsTestScene t({0.f, 0.f});
  view().perspective = true;
  RefPtr<Node> zoomed = Node::create();
  t.scene->addChild(zoomed);
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {100.f, 50.f}, zoomed);
  zoomed->setPositionZ(200.f);  // drawn larger around the screen centre
  t.world->step(1.f / 60.f);
  // The view is shared by the whole process, so perspective is switched off again before the test
  // ends and cannot reach later ones.
  view().perspective = false;
  EXPECT_NEAR(box->getPhysicsBody()->getPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(box->getPositionX(), 100.f, 1e-3f);
}

TEST(PhysicsWorldTest, NodeScaleScalesTheShapes) {
  PhysicsTestScene t;
  RefPtr<PhysicsBody> ground = PhysicsBody::createBox({100.f, 10.f});
  ground->setDynamic(false);
  Node* groundNode = t.addBodyNode(ground, {0.f, 0.f});
  // Unscaled, the box reaches only to x = 50 and the ball at 150 would fall past it. Scaled by 4
  // it reaches 200. The scale is set after the body was added, so the shapes must follow a later
  // change.
  groundNode->setScale(4.f, 1.f);  // now 400 wide
  Node* ball = t.addBodyNode(PhysicsBody::createCircle(5.f), {150.f, 30.f});
  t.run(2.f);
  // The box's top is at 5 and the ball's radius is 5, so its centre settles at 10.
  EXPECT_NEAR(ball->getPositionY(), 10.f, 1.f);  // rests on the widened box
}

TEST(PhysicsWorldTest, ExplicitMassReplacesComputedMass) {
  RefPtr<PhysicsBody> body = PhysicsBody::createBox({10.f, 20.f}, {2.f, 0.f, 0.5f});
  EXPECT_FLOAT_EQ(body->getMass(), 400.f);
  float computedMoment = body->getMoment();
  body->setMass(100.f);
  EXPECT_FLOAT_EQ(body->getMass(), 100.f);
  // The moment scales with the mass: going from 400 to 100 leaves a quarter of it.
  EXPECT_NEAR(body->getMoment(), computedMoment / 4.f, computedMoment * 1e-4f);
  body->setMass(-3.f);  // refused
  EXPECT_FLOAT_EQ(body->getMass(), 100.f);
}

TEST(PhysicsWorldTest, RotationOffsetTurnsTheBodyNotTheNode) {
  PhysicsTestScene t({0.f, 0.f});
  Node* car = t.addBodyNode(PhysicsBody::createBox({100.f, 20.f}), {0.f, 0.f});
  // The offset is kept apart from the reported angle, so both node and body still read 0 after the
  // run.
  car->getPhysicsBody()->setRotationOffset(180.f);
  t.run(0.5f);
  EXPECT_NEAR(car->getRotation(), 0.f, 1e-3f);
  EXPECT_NEAR(car->getPhysicsBody()->getRotation(), 0.f, 1e-3f);
}

TEST(PhysicsWorldTest, DebugDrawAddsFlatTrianglesOnlyWhenSwitchedOn) {
  PhysicsTestScene t;
  t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {50.f, 50.f});
  DrawQueue off;
  t.scene->visit(off, AffineTransform::identity());
  EXPECT_TRUE(off.commands().empty());

  t.world->setDebugDrawEnabled(true);
  DrawQueue on;
  t.scene->visit(on, AffineTransform::identity());
  ASSERT_EQ(on.commands().size(), 1u);
  EXPECT_EQ(on.commands()[0].texture, nullptr);
  // Starts from the first vertex because an empty rectangle at the origin would pull (0, 0) into
  // the bounds. The box of 20 around (50, 50) must then span 40 to 60.
  Rect bounds(on.vertices()[0].position, Size{});
  for (const Vertex& v : on.vertices()) bounds = bounds.unionWith(Rect(v.position, Size{}));
  EXPECT_NEAR(bounds.getMinX(), 40.f, 1e-3f);
  EXPECT_NEAR(bounds.getMaxY(), 60.f, 1e-3f);
  t.world->setDebugDrawEnabled(false);
}

}  // namespace
}  // namespace eng
