/*
 * Checks which touching bodies collide, which touches reach a contact-begin listener, and what a
 * listener may do to the scene while the world is stepping. The tests drop bodies onto a static
 * floor, run the world for a fixed time, and read the outcome from heights and call counts. A
 * touch is reported only when the contact masks of both bodies allow it, and the listener's return
 * value then decides whether the shapes may collide.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsContact.h"

namespace eng {
namespace {

using test::PhysicsTestScene;

// A wide static floor whose top is at y = 0.
Node* addFloor(PhysicsTestScene& t) {
  // The box is centred on its node, so a height of 20 at y = -10 puts the top at 0.
  RefPtr<PhysicsBody> floor = PhysicsBody::createBox({2000.f, 20.f});
  floor->setDynamic(false);
  return t.addBodyNode(floor, {0.f, -10.f});
}

// A is the floor and B the box. Each side's collision mask must include the other's category for
// the two to collide; reports need the same of the contact masks.
struct MaskCase {
  const char* name;
  uint32_t categoryA, collisionA, contactA;
  uint32_t categoryB, collisionB, contactB;
  bool collide;
  bool report;
};

class PhysicsMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PhysicsMaskTest, MasksDecideCollisionAndContact) {
  const MaskCase& c = GetParam();
  PhysicsTestScene t({0.f, -200.f});
  Node* floor = addFloor(t);
  floor->getPhysicsBody()->setCategoryBitmask(c.categoryA);
  floor->getPhysicsBody()->setCollisionBitmask(c.collisionA);
  floor->getPhysicsBody()->setContactTestBitmask(c.contactA);
  // The box starts 10 above the floor. It rests at y = 10 if it collides, and otherwise falls
  // about 100 in the second, to about -80, so a limit of 5 parts the two outcomes.
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {0.f, 20.f});
  box->getPhysicsBody()->setCategoryBitmask(c.categoryB);
  box->getPhysicsBody()->setCollisionBitmask(c.collisionB);
  box->getPhysicsBody()->setContactTestBitmask(c.contactB);
  int reports = 0;
  t.world->addContactBeginListener(t.scene, [&](PhysicsContact&) {
    ++reports;
    return true;
  });
  t.run(1.f);
  EXPECT_EQ(box->getPositionY() > 5.f, c.collide) << "box at y " << box->getPositionY();
  EXPECT_EQ(reports, c.report ? 1 : 0);
}

// In OneSidedCollisionMaskIsNotEnough the floor's mask 2 includes the box's category 2, but the
// box's mask 4 misses the floor's category 1, so the box falls through. OnlyReport shows that a
// touch is reported even when nothing collides.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsMaskTest,
    ::testing::Values(
        MaskCase{"AllBitsCollideSilently", ~0u, ~0u, 0u, ~0u, ~0u, 0u, true, false},
        MaskCase{"CollideAndReport", 1u, 2u, 2u, 2u, 1u, 1u, true, true},
        MaskCase{"OnlyReport", 1u, 0u, 2u, 2u, 0u, 1u, false, true},
        MaskCase{"NeitherWhenMasksMiss", 1u, 4u, 4u, 2u, 4u, 4u, false, false},
        MaskCase{"OneSidedCollisionMaskIsNotEnough", 1u, 2u, 0u, 2u, 4u, 0u, false, false},
        MaskCase{"OneSidedContactMaskIsNotEnough", 1u, ~0u, 2u, 2u, ~0u, 0u, true, false}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(PhysicsContactTest, BeginFiresOncePerTouchingPair) {
  PhysicsTestScene t({0.f, -200.f});
  addFloor(t)->getPhysicsBody()->setContactTestBitmask(~0u);
  std::vector<Node*> boxes;
  for (int i = 0; i < 3; ++i) {
    // The boxes are 20 wide and stand 100 apart, so they touch the floor but not each other.
    boxes.push_back(t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {100.f * i, 15.f}));
    boxes.back()->getPhysicsBody()->setContactTestBitmask(~0u);
  }
  std::vector<Node*> touched;
  t.world->addContactBeginListener(t.scene, [&](PhysicsContact& contact) {
    // The order of the two nodes is not relied on: the floor's node lies at y = -10, so the one
    // above 0 is the box.
    touched.push_back(contact.getNodeA()->getPositionY() > 0.f ? contact.getNodeA() : contact.getNodeB());
    return true;
  });
  t.run(2.f);  // long after they came to rest
  ASSERT_EQ(touched.size(), 3u);
  for (Node* box : boxes) EXPECT_NE(std::find(touched.begin(), touched.end(), box), touched.end());
}

TEST(PhysicsContactTest, RefusedContactLetsTheShapesPass) {
  PhysicsTestScene t({0.f, -200.f});
  addFloor(t)->getPhysicsBody()->setContactTestBitmask(~0u);
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {0.f, 15.f});
  box->getPhysicsBody()->setContactTestBitmask(~0u);
  // One refusal lasts for the whole overlap, so the box keeps falling, to about -85 after a
  // second.
  t.world->addContactBeginListener(t.scene, [](PhysicsContact&) { return false; });
  t.run(1.f);
  EXPECT_LT(box->getPositionY(), -30.f);
}

TEST(PhysicsContactTest, ListenerEndsWithItsOwnerAndSleepsWhileOwnerIsAway) {
  PhysicsTestScene t({0.f, -200.f});
  addFloor(t)->getPhysicsBody()->setContactTestBitmask(~0u);
  // The test's own reference keeps the layer alive after its removal, so the listener ends through
  // the cleanup and not through its owner's destruction.
  RefPtr<Node> layer = Node::create();
  t.scene->addChild(layer);
  int calls = 0;
  t.world->addContactBeginListener(layer, [&](PhysicsContact&) {
    ++calls;
    return true;
  });
  // Each call makes a new body at a new x, hence a new pair with the floor. The fall of 5 takes
  // about 0.22 s, well inside the 0.5 s run.
  auto dropBox = [&](float x) {
    Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {x, 15.f});
    box->getPhysicsBody()->setContactTestBitmask(~0u);
    t.run(0.5f);
  };
  dropBox(0.f);
  EXPECT_EQ(calls, 1);
  layer->onExit();  // not running: not called
  dropBox(100.f);
  EXPECT_EQ(calls, 1);
  layer->onEnter();
  layer->removeFromParent();  // removal with cleanup ends the listener
  dropBox(200.f);
  EXPECT_EQ(calls, 1);
}

TEST(PhysicsContactTest, ListenerMayRemoveTheNodeItWasToldAbout) {
  PhysicsTestScene t({0.f, -200.f});
  addFloor(t)->getPhysicsBody()->setContactTestBitmask(~0u);
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {0.f, 15.f});
  box->getPhysicsBody()->setContactTestBitmask(~0u);
  // No contact mask is set on the circle, so its landing is not reported and the listener does not
  // remove it.
  Node* other = t.addBodyNode(PhysicsBody::createCircle(10.f), {200.f, 15.f});
  t.world->addContactBeginListener(t.scene, [&](PhysicsContact& contact) {
    Node* moving = contact.getBodyA()->isDynamic() ? contact.getNodeA() : contact.getNodeB();
    // The box pointer is dead after this, so the checks below use only the world and the other
    // node.
    moving->removeFromParent();  // destroys the node and its body inside the step
    return false;
  });
  t.run(1.f);
  EXPECT_EQ(t.world->getBodies().size(), 2u);  // the floor and the circle
  EXPECT_NEAR(other->getPositionY(), 10.f, 1.f);
}

TEST(PhysicsContactTest, ListenerMayAddBodiesAndReplaceShapesDuringTheStep) {
  PhysicsTestScene t({0.f, -200.f});
  Node* floor = addFloor(t);
  floor->getPhysicsBody()->setContactTestBitmask(~0u);
  Node* box = t.addBodyNode(PhysicsBody::createBox({20.f, 20.f}), {0.f, 15.f});
  box->getPhysicsBody()->setContactTestBitmask(~0u);
  Node* spawned = nullptr;
  t.world->addContactBeginListener(t.scene, [&](PhysicsContact&) {
    // Keeps a later report from spawning and replacing a second time.
    if (spawned) return true;
    spawned = t.addBodyNode(PhysicsBody::createCircle(5.f), {300.f, 50.f});
    box->setPhysicsBody(PhysicsBody::createCircle(10.f));  // the touching body goes
    box->getPhysicsBody()->setMass(3.f);
    return true;
  });
  t.run(1.f);
  ASSERT_NE(spawned, nullptr);
  // The floor, the spawned circle and the box's new body; a fourth would mean that the replaced
  // body had stayed in the world.
  EXPECT_EQ(t.world->getBodies().size(), 3u);
  EXPECT_NEAR(spawned->getPositionY(), 5.f, 1.f);  // fell onto the floor
  EXPECT_NEAR(box->getPositionY(), 10.f, 1.f);     // the new circle rests on it
  EXPECT_FLOAT_EQ(box->getPhysicsBody()->getMass(), 3.f);
}

}  // namespace
}  // namespace eng
