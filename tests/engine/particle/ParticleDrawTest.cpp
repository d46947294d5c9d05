/*
 * Checks what a particle system draws by reading back the vertices and commands it puts in a
 * DrawQueue. The usual order is to create a system with a single particle, update once by kFrame
 * so that it is born, update again by a chosen time, then visit the node tree and measure the
 * quad. The birth update neither ages nor moves the particle, so the second step alone fixes its
 * age.
 */
#include <gtest/gtest.h>

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/DrawQueue.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 32.f;

// One particle, no spread, born at the first update.
ParticleSystemDef singleParticleDef() {
  // A rate of 64 makes two particles due in one frame of 1/32 s; the total of 1 holds that to a
  // single quad, vertices 0 to 3.
  ParticleSystemDef def;
  def.totalParticles = 1;
  def.emissionRate = 64.f;
  def.life = 1.f;
  def.startSize = 10.f;
  def.endSize = 30.f;
  def.startColor = {1, 0, 0, 1};
  def.endColor = {0, 0, 1, 0};
  return def;
}

DrawQueue drawn(Node& root) {
  DrawQueue queue;
  root.visit(queue, AffineTransform::identity());
  return queue;
}

// Vertices 0 and 2 are opposite corners, so their mean is the centre even when the quad is turned.
// The index is not checked: the quad must exist.
Vec2 centreOf(const DrawQueue& queue, size_t quad = 0) {
  const auto& v = queue.vertices();
  return (v[quad * 4].position + v[quad * 4 + 2].position) * 0.5f;
}

TEST(ParticleDrawTest, ColourAndSizeMoveLinearlyOverTheParticlesLife) {
  auto system = ParticleSystem::createWithDef(singleParticleDef());
  system->update(kFrame);  // born
  DrawQueue atBirth = drawn(*system);
  ASSERT_EQ(atBirth.vertices().size(), 4u);
  EXPECT_EQ(atBirth.vertices()[0].color, (Color4B{255, 0, 0, 255}));
  EXPECT_NEAR(atBirth.vertices()[1].position.x - atBirth.vertices()[0].position.x, 10.f, 1e-3f);

  system->update(0.5f);
  DrawQueue halfWay = drawn(*system);
  ASSERT_EQ(halfWay.vertices().size(), 4u);
  const Color4B& c = halfWay.vertices()[0].color;
  // Age 0.5 of life 1 gives 0.5 * 255 = 127.5, and the tolerance of 1 takes either rounding. The
  // size is 10 + 0.5 * (30 - 10) = 20.
  EXPECT_NEAR(c.r, 128, 1);
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 128, 1);
  EXPECT_NEAR(c.a, 128, 1);
  EXPECT_NEAR(halfWay.vertices()[1].position.x - halfWay.vertices()[0].position.x, 20.f, 1e-3f);
  EXPECT_NEAR(halfWay.vertices()[3].position.y - halfWay.vertices()[0].position.y, 20.f, 1e-3f);
}

TEST(ParticleDrawTest, EndSizeMinusOneKeepsTheBirthSize) {
  ParticleSystemDef def = singleParticleDef();
  def.endSize = ParticleSystemDef::kStartSizeEqualToEndSize;
  auto system = ParticleSystem::createWithDef(def);
  system->update(kFrame);
  // Interpolating towards -1 as a plain size would leave 10 + 0.8 * (-1 - 10) = 1.2 here instead
  // of 10.
  system->update(0.8f);
  DrawQueue queue = drawn(*system);
  EXPECT_NEAR(queue.vertices()[1].position.x - queue.vertices()[0].position.x, 10.f, 1e-3f);
}

TEST(ParticleDrawTest, BlendModeFollowsTheAdditiveSwitch) {
  auto system = ParticleSystem::createWithDef(singleParticleDef());
  system->update(kFrame);
  EXPECT_EQ(drawn(*system).commands().at(0).blend, BlendMode::Normal);
  // No update runs between the two draws, so the switch must act on particles already born.
  system->setBlendAdditive(true);
  EXPECT_EQ(drawn(*system).commands().at(0).blend, BlendMode::Additive);
}

TEST(ParticleDrawTest, GravityAndSpeedMoveParticlesAndOpacityFadesThem) {
  ParticleSystemDef def = singleParticleDef();
  def.angle = 0.f;
  def.speed = 100.f;
  def.gravity = {0.f, -200.f};
  auto system = ParticleSystem::createWithDef(def);
  system->setOpacity(102);
  system->update(kFrame);
  // Velocity changes before position: v.y = -200 * 0.5 = -100, then y = -100 * 0.5 = -50, where
  // exact motion would give -25.
  system->update(0.5f);
  DrawQueue queue = drawn(*system);
  Vec2 centre = centreOf(queue);
  EXPECT_NEAR(centre.x, 50.f, 1e-3f);
  EXPECT_NEAR(centre.y, -50.f, 1e-3f);  // one explicit step of 0.5 s: v = -100 after it
  EXPECT_NEAR(queue.vertices()[0].color.a, 51, 1);  // half the alpha, times 0.4
}

struct SpaceCase {
  const char* name;
  ParticlePositionType type;
  Vec2 expectedAfterEmitterMoves;
  Vec2 expectedAfterParentMoves;
};

class ParticleSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ParticleSpaceTest, ParticlesLiveInTheChosenSpace) {
  const SpaceCase& c = GetParam();
  auto root = Node::create();
  auto parent = Node::create();
  root->addChild(parent);
  auto system = ParticleSystem::createWithDef(singleParticleDef());
  system->setPositionType(c.type);
  parent->addChild(system);
  system->setPosition(10.f, 0.f);
  system->update(kFrame);  // born at (10, 0)

  // From here nodes move but the system is not updated, so each new centre comes from the
  // transforms applied while drawing.
  system->setPosition(110.f, 0.f);
  Vec2 afterEmitter = centreOf(drawn(*root));
  EXPECT_NEAR(afterEmitter.x, c.expectedAfterEmitterMoves.x, 1e-3f);
  EXPECT_NEAR(afterEmitter.y, c.expectedAfterEmitterMoves.y, 1e-3f);

  parent->setPosition(0.f, 50.f);
  Vec2 afterParent = centreOf(drawn(*root));
  EXPECT_NEAR(afterParent.x, c.expectedAfterParentMoves.x, 1e-3f);
  EXPECT_NEAR(afterParent.y, c.expectedAfterParentMoves.y, 1e-3f);
}

// The emitter moves 100 to the right, then its parent 50 up: Free takes neither move, Relative
// only the parent's, and Grouped both.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleSpaceTest,
    ::testing::Values(SpaceCase{"Free", ParticlePositionType::Free, {10, 0}, {10, 0}},
                      SpaceCase{"Relative", ParticlePositionType::Relative, {10, 0}, {10, 50}},
                      SpaceCase{"Grouped", ParticlePositionType::Grouped, {110, 0}, {110, 50}}),
    [](const ::testing::TestParamInfo<SpaceCase>& info) { return std::string(info.param.name); });

TEST(ParticleDrawTest, RadiusModeCirclesTheEmitter) {
  ParticleSystemDef def = singleParticleDef();
  def.mode = EmitterMode::Radius;
  // Equal radii keep the distance fixed, so only the angle changes: 90 * 0.5 = 45 degrees.
  def.startRadius = 50.f;
  def.endRadius = 50.f;
  def.rotatePerSecond = 90.f;
  auto system = ParticleSystem::createWithDef(def);
  system->update(kFrame);  // born at angle 0, radius 50
  system->update(0.5f);    // 90 degrees per second
  Vec2 centre = centreOf(drawn(*system));
  EXPECT_NEAR(centre.length(), 50.f, 1e-3f);
  EXPECT_NEAR(radiansToDegrees(centre.angle()), 45.f, 1e-2f);
}

}  // namespace
}  // namespace eng
