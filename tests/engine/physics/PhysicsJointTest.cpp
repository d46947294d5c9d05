/*
 * Checks the joints that tie two bodies together, and what becomes of a joint when a body leaves.
 * A joint is created from two bodies, with anchors in each body's own coordinates where it has
 * them, takes effect once the world accepts it through addJoint, and is then judged by how the
 * bodies stand or turn after a run. Angular velocity is positive counter-clockwise while node
 * rotation is positive clockwise, so a negative speed gives a growing rotation.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsJoint.h"

namespace eng {
namespace {

using test::PhysicsTestScene;

struct Rig {
  Node* box;
  Node* wheel;
};

// A box held in place (gravity off, heavy) with a wheel 100 below it.
Rig makeRig(PhysicsTestScene& t) {
  // The box spans y = 280 to 320 and is not dynamic, so neither gravity nor a joint moves it. The
  // anchors and heights in the tests build on these numbers.
  Node* box = t.addBodyNode(PhysicsBody::createBox({200.f, 40.f}), {0.f, 300.f});
  box->getPhysicsBody()->setDynamic(false);
  Node* wheel = t.addBodyNode(PhysicsBody::createCircle(20.f), {0.f, 200.f});
  wheel->getPhysicsBody()->setMass(10.f);
  return {box, wheel};
}

TEST(PhysicsJointTest, DistanceJointHoldsTheWheelUnderTheBox) {
  PhysicsTestScene t({0.f, -1000.f});
  Rig rig = makeRig(t);
  // The box's anchor is the middle of its lower edge, at y = 280, and the wheel's is its centre at
  // 200; the joint takes its length of 80 from that.
  auto joint = PhysicsJoint::createDistance(rig.box->getPhysicsBody(), rig.wheel->getPhysicsBody(), {0.f, -20.f},
                                            {0.f, 0.f});
  ASSERT_TRUE(t.world->addJoint(joint));
  EXPECT_FLOAT_EQ(joint->getDistance(), 80.f);
  t.run(2.f);
  EXPECT_NEAR(rig.wheel->getPosition().distance({0.f, 280.f}), 80.f, 0.5f);
  EXPECT_NEAR(rig.wheel->getPositionY(), 200.f, 0.5f);
}

TEST(PhysicsJointTest, SpringSettlesWhereItsForceCarriesTheWheel) {
  PhysicsTestScene t({0.f, -1000.f});
  Rig rig = makeRig(t);
  // The weight of 10 * 1000 over 500 gives a stretch of 20, so the wheel settles at 180. The
  // damping of 100 lets the swing die out well within the 5 s run.
  const float stiffness = 500.f;
  auto spring = PhysicsJoint::createSpring(rig.box->getPhysicsBody(), rig.wheel->getPhysicsBody(), {0.f, -20.f},
                                           {0.f, 0.f}, stiffness, 100.f);
  ASSERT_TRUE(t.world->addJoint(spring));
  EXPECT_FLOAT_EQ(spring->getDistance(), 80.f);  // rest length: the anchors' distance
  t.run(5.f);
  // Hooke: the spring stretches by m g / k beyond its rest length.
  EXPECT_NEAR(rig.wheel->getPositionY(), 200.f - 10.f * 1000.f / stiffness, 0.5f);
}

TEST(PhysicsJointTest, GearMakesTwoWheelsTurnTogether) {
  PhysicsTestScene t({0.f, 0.f});
  Node* a = t.addBodyNode(PhysicsBody::createCircle(20.f), {0.f, 0.f});
  Node* b = t.addBodyNode(PhysicsBody::createCircle(20.f), {100.f, 0.f});
  ASSERT_TRUE(t.world->addJoint(PhysicsJoint::createGear(a->getPhysicsBody(), b->getPhysicsBody(), 0.f, 1.f)));
  // Only a is pushed. The gear shares the motion between the equal wheels, about -2 each, which
  // makes roughly 115 degrees in a second.
  a->getPhysicsBody()->setAngularVelocity(-4.f);
  t.run(1.f);
  EXPECT_NEAR(a->getPhysicsBody()->getAngularVelocity(), b->getPhysicsBody()->getAngularVelocity(), 1e-3f);
  EXPECT_NEAR(a->getRotation(), b->getRotation(), 0.1f);
  EXPECT_GT(b->getRotation(), 50.f);  // both turned clockwise
}

// The ratio divides b's speed: the train gears a small wheel to a big
// drive wheel with ratio small / big so that both rims run at one speed.
TEST(PhysicsJointTest, GearRatioDividesTheSpeedOfTheSecondBody) {
  PhysicsTestScene t({0.f, 0.f});
  Node* drive = t.addBodyNode(PhysicsBody::createCircle(20.f), {0.f, 0.f});
  Node* follower = t.addBodyNode(PhysicsBody::createCircle(20.f), {100.f, 0.f});
  ASSERT_TRUE(
      t.world->addJoint(PhysicsJoint::createGear(drive->getPhysicsBody(), follower->getPhysicsBody(), 0.f, 2.f)));
  // With rotation disabled the wheel still turns at the speed set, but the gear cannot change that
  // speed. The follower must therefore come to -4 / 2 = -2.
  drive->getPhysicsBody()->setRotationEnable(false);
  drive->getPhysicsBody()->setAngularVelocity(-4.f);
  t.run(1.f);
  EXPECT_NEAR(follower->getPhysicsBody()->getAngularVelocity(), -2.f, 0.05f);
}

TEST(PhysicsJointTest, WheelWithoutRotationDrivesTheWheelsGearedToIt) {
  PhysicsTestScene t({0.f, 0.f});
  Node* drive = t.addBodyNode(PhysicsBody::createCircle(20.f), {0.f, 0.f});
  // Twice the radius changes nothing here: the gear ties angles, not rims, so with a ratio of 1
  // both turn at -3.
  Node* follower = t.addBodyNode(PhysicsBody::createCircle(40.f), {100.f, 0.f});
  ASSERT_TRUE(
      t.world->addJoint(PhysicsJoint::createGear(drive->getPhysicsBody(), follower->getPhysicsBody(), 0.f, 1.f)));
  follower->getPhysicsBody()->setAngularDamping(5.f);  // resists, but cannot slow the drive
  drive->getPhysicsBody()->setRotationEnable(false);
  drive->getPhysicsBody()->setAngularVelocity(-3.f);
  t.run(1.f);
  EXPECT_NEAR(drive->getPhysicsBody()->getAngularVelocity(), -3.f, 1e-3f);
  EXPECT_NEAR(follower->getPhysicsBody()->getAngularVelocity(), -3.f, 0.05f);
  // One second at 3 radians per second is about 171.9 degrees, positive because node rotation
  // counts clockwise.
  EXPECT_NEAR(drive->getRotation(), radiansToDegrees(3.f), 1.f);
}

class PhysicsJointCollisionTest : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsJointCollisionTest, SwitchDecidesWhetherJoinedBodiesCollide) {
  bool collide = GetParam();
  PhysicsTestScene t({0.f, -1000.f});
  Rig rig = makeRig(t);
  rig.wheel->setPosition(0.f, 345.f);  // just above the box's top at 320
  // Without stiffness or damping the spring exerts no force; it is there only to carry the
  // collision switch.
  auto spring = PhysicsJoint::createSpring(rig.box->getPhysicsBody(), rig.wheel->getPhysicsBody(), {0.f, 0.f},
                                           {0.f, 0.f}, 0.f, 0.f);
  spring->setCollisionEnable(collide);
  ASSERT_TRUE(t.world->addJoint(spring));
  // In 0.5 s a free fall covers 125, from 345 to 220; stopped by the box, the wheel rests at 320 +
  // 20 = 340.
  t.run(0.5f);
  if (collide) EXPECT_NEAR(rig.wheel->getPositionY(), 340.f, 1.f);  // rests on the box
  else EXPECT_LT(rig.wheel->getPositionY(), 280.f);                 // fell through it
}

INSTANTIATE_TEST_SUITE_P(Switch, PhysicsJointCollisionTest, ::testing::Bool());

TEST(PhysicsJointTest, JointLeavesWithItsBody) {
  PhysicsTestScene t;
  Rig rig = makeRig(t);
  auto joint = PhysicsJoint::createDistance(rig.box->getPhysicsBody(), rig.wheel->getPhysicsBody(), {}, {});
  ASSERT_TRUE(t.world->addJoint(joint));
  // The body leaves the world here but still exists. Its destruction further down is a second
  // stage, which clears the joint's pointer to it and makes addJoint refuse the joint.
  rig.wheel->getPhysicsBody()->removeFromWorld();
  EXPECT_TRUE(t.world->getJoints().empty());
  EXPECT_EQ(joint->getWorld(), nullptr);
  // Destroying a body spends the joints it had.
  rig.wheel->removeFromParent();
  EXPECT_EQ(joint->getBodyB(), nullptr);
  EXPECT_FALSE(t.world->addJoint(joint));
}

TEST(PhysicsJointTest, JointNeedsBothBodiesInTheWorld) {
  PhysicsTestScene t;
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {0.f, 0.f});
  RefPtr<PhysicsBody> loose = PhysicsBody::createCircle(5.f);
  // A body outside the world is accepted at creation and refused by addJoint, while joining a body
  // to itself already fails at creation.
  auto joint = PhysicsJoint::createDistance(box->getPhysicsBody(), loose, {}, {});
  EXPECT_FALSE(t.world->addJoint(joint));
  EXPECT_EQ(PhysicsJoint::createGear(loose, loose, 0.f, 1.f), nullptr);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(PhysicsGrooveTest, WheelSlidesAlongItsGrooveOnly) {
  test::PhysicsTestScene t({0.f, -100.f});
  RefPtr<PhysicsBody> frame = PhysicsBody::createBox({100.f, 20.f});
  frame->setGravityEnable(false);
  frame->setDynamic(false);
  Node* holder = t.addBodyNode(frame, {0.f, 0.f});
  Node* wheel = t.addBodyNode(PhysicsBody::createCircle(10.f), {0.f, -20.f});
  // The groove runs from -60 to -20 in the holder's coordinates, and the wheel starts at its upper
  // end. The fall of 40 takes about 0.9 s, while a free wheel would drift 600 sideways in the 2 s
  // run.
  t.world->addJoint(PhysicsJoint::createGroove(holder->getPhysicsBody(), wheel->getPhysicsBody(), {0.f, -60.f},
                                               {0.f, -20.f}, {0.f, 0.f}));
  wheel->getPhysicsBody()->setVelocity({300.f, 0.f});  // a sideways kick: the groove holds x
  t.run(2.f);
  EXPECT_NEAR(wheel->getPositionX(), 0.f, 0.5f);
  EXPECT_NEAR(wheel->getPositionY(), -60.f, 0.5f);  // fallen to the groove's end
}

}  // namespace
}  // namespace eng
