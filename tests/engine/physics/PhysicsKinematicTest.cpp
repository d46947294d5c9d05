// Kinematic bodies: moved by their node like static ones, but through a
// velocity, so that what stands on them rides along.

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// Height of the slab's centre, not of its top: the slab is 20 high and the crate 40, so a crate at
// rest has its centre at 100 + 10 + 20 = 130.
constexpr float kGroundY = 100.f;

// A crate resting on a platform, both inside one layer of a running scene. The raw node pointers
// stay valid while the layer holds the nodes. The harness is declared first, so it is built before
// the scene and destroyed after it.
struct PlatformScene {
  harness::Harness harness;
  RefPtr<Scene> scene = PhysicsWorld::createScene();
  PhysicsWorld* world = scene->getPhysicsWorld();
  RefPtr<Layer> camera = Layer::create();  // a layer that may jump, as a following camera does
  Node* platform = nullptr;
  Node* box = nullptr;

  explicit PlatformScene(bool kinematic) {
    world->setGravity({0.f, -1000.f});
    scene->addChild(camera);
    PhysicsMaterial grippy{1.f, 0.f, 1.f};
    RefPtr<Node> slab = Node::create();
    slab->setPosition(0.f, kGroundY);
    RefPtr<PhysicsBody> slabBody = PhysicsBody::createBox({400.f, 20.f}, grippy);
    // The two kinds of platform differ only here, so a difference between the test cases comes
    // from this switch.
    if (kinematic) slabBody->setKinematic(true);
    else slabBody->setDynamic(false);
    slab->setPhysicsBody(slabBody);
    camera->addChild(slab);
    platform = slab;
    RefPtr<Node> crate = Node::create();
    crate->setPosition(0.f, kGroundY + 30.f);
    crate->setPhysicsBody(PhysicsBody::createBox({40.f, 40.f}, grippy));
    camera->addChild(crate);
    box = crate;
    harness.runScene(scene);
    harness.advance(0.5f);  // the box settles on the platform
  }
};

class PhysicsKinematicTest : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsKinematicTest, OnlyAKinematicPlatformCarriesWhatStandsOnIt) {
  const bool kinematic = GetParam();
  PlatformScene t(kinematic);
  EXPECT_NEAR(t.box->getPositionY(), kGroundY + 30.f, 1.f);
  t.platform->runAction(MoveBy::create(1.f, {150.f, 0.f}));
  t.harness.advance(1.2f);
  EXPECT_NEAR(t.platform->getPositionX(), 150.f, 1e-2f);
  EXPECT_NEAR(t.platform->getPhysicsBody()->getPosition().x, 150.f, 0.5f);
  // The moved platform spans -50 to 350, so a static one slides along under the crate without
  // dropping it at x = 0. The tolerance of 10 leaves room for slip while the speed changes.
  if (kinematic) EXPECT_NEAR(t.box->getPositionX(), 150.f, 10.f);
  else EXPECT_NEAR(t.box->getPositionX(), 0.f, 10.f);
  EXPECT_NEAR(t.box->getPositionY(), kGroundY + 30.f, 2.f);
}

TEST_P(PhysicsKinematicTest, PlatformThatSinksKeepsItsLoadOnIt) {
  PlatformScene t(GetParam());
  // Gravity pulls the crate after a platform sinking at 60 per second, so the static kind keeps
  // its load as well; both end at 100 - 60 + 30 = 70.
  t.platform->runAction(MoveBy::create(1.f, {0.f, -60.f}));
  t.harness.advance(1.2f);
  EXPECT_NEAR(t.box->getPositionY(), kGroundY - 60.f + 30.f, 2.f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsKinematicTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Kinematic" : "Static"; });

TEST(PhysicsKinematicTest, CameraJumpIsNoMotionOfThePlatform) {
  PlatformScene t(true);
  t.camera->setPosition(-5000.f, 300.f);  // one frame's jump of a following camera
  t.harness.step();
  // The velocity must come from the node's move within its layer. Taken from world positions, a
  // jump of 5000 in one frame would give the platform a huge speed and disturb the crate.
  EXPECT_NEAR(t.platform->getPhysicsBody()->getVelocity().x, 0.f, 1e-3f);
  t.harness.advance(0.5f);
  // Still standing on the platform, in the layer's space where both are.
  EXPECT_NEAR(t.box->getPositionX(), 0.f, 1.f);
  EXPECT_NEAR(t.box->getPositionY(), kGroundY + 30.f, 1.f);
}

TEST(PhysicsKinematicTest, KindsSwitchBackAndForth) {
  RefPtr<PhysicsBody> body = PhysicsBody::createBox({10.f, 10.f});
  body->setKinematic(true);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->isDynamic());
  body->setDynamic(true);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->isDynamic());
  body->setKinematic(true);
  // Coming from kinematic, setDynamic(false) must clear that kind too, which leaves a static body
  // with neither flag set.
  body->setDynamic(false);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(body->isDynamic());
}

}  // namespace
}  // namespace eng
