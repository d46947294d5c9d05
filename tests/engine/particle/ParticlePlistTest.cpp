/*
 * Checks how designer files become a ParticleSystemDef, both through ParticleSystem::create, which
 * finds the file on the search path, and through fromValueMap, which takes a dictionary already in
 * memory. The emission rate is worked out as the particle count over the mean life. Trouble with a
 * file or its texture is logged and still leaves a usable object, so some tests check the log
 * beside the values.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/scene/DrawQueue.h"

namespace eng {
namespace {

// FileUtils is one shared object, so the search path added for a test is taken off again by the
// reset; otherwise later tests in the same program would look in the fixtures too.
class ParticlePlistTest : public ::testing::Test {
 protected:
  void SetUp() override { FileUtils::getInstance()->addSearchPath(TG_SOURCE_DIR "/tests/fixtures/fx"); }
  void TearDown() override { FileUtils::getInstance()->reset(); }
};

TEST_F(ParticlePlistTest, ReadsTheDesignerKeys) {
  // Must exist before create, since the messages checked below are logged during loading.
  LogCapture log;
  auto system = ParticleSystem::create("sparkle.plist");
  const ParticleSystemDef& d = system->getDef();
  EXPECT_EQ(d.totalParticles, 40);
  EXPECT_FLOAT_EQ(d.duration, 0.5f);
  EXPECT_FLOAT_EQ(d.life, 2.f);
  EXPECT_FLOAT_EQ(d.lifeVar, 0.5f);
  EXPECT_FLOAT_EQ(d.emissionRate, 20.f);  // keeps 40 alive over a 2 s life
  EXPECT_FLOAT_EQ(d.angle, 90.f);
  EXPECT_FLOAT_EQ(d.speedVar, 20.f);
  EXPECT_EQ(d.gravity, (Vec2{0.f, -100.f}));
  EXPECT_EQ(d.positionVar, (Vec2{10.f, 5.f}));
  EXPECT_FLOAT_EQ(d.startSize, 24.f);
  EXPECT_FLOAT_EQ(d.endSizeVar, 2.f);
  EXPECT_FLOAT_EQ(d.endSpin, 180.f);
  EXPECT_EQ(d.startColor, (Color4F{1.f, 0.82f, 0.25f, 1.f}));
  EXPECT_FLOAT_EQ(d.endColor.a, 0.f);
  EXPECT_TRUE(d.additive);
  EXPECT_EQ(d.mode, EmitterMode::Gravity);
  EXPECT_EQ(d.positionType, ParticlePositionType::Free);
  EXPECT_TRUE(log.contains("sparkle.plist: embedded textureImageData is not read"));
  EXPECT_TRUE(log.contains("texture \"no_such_sparkle.png\" cannot be loaded"));
  // Neither texture source works, yet the values above were read: a missing texture does not stop
  // the loading.
  EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticlePlistTest, ReadsRadiusModeAndGroupedPositions) {
  auto system = ParticleSystem::create("ring.plist");
  const ParticleSystemDef& d = system->getDef();
  EXPECT_EQ(d.mode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(d.startRadius, 60.f);
  EXPECT_FLOAT_EQ(d.endRadius, 10.f);
  EXPECT_FLOAT_EQ(d.rotatePerSecond, 90.f);
  EXPECT_FLOAT_EQ(d.endSize, ParticleSystemDef::kStartSizeEqualToEndSize);
  EXPECT_FALSE(d.additive);
  EXPECT_EQ(d.positionType, ParticlePositionType::Grouped);
  EXPECT_FLOAT_EQ(d.duration, ParticleSystemDef::kDurationInfinity);
}

// A designer's system with a lifespan of 0 and a variance: particles live
// up to the variance, a quarter of it on average, and the system keeps
// itself full at that.
TEST_F(ParticlePlistTest, ALifespanOfZeroWithAVarianceStillEmits) {
  const ParticleSystemDef d = ParticleSystemDef::fromValueMap(
      ValueMap{{"maxParticles", Value(40)}, {"particleLifespan", Value(0.0)},
               {"particleLifespanVariance", Value(2.0)}, {"duration", Value(-1.0)}},
      "zero-life.plist");
  // A quarter of 2 s is a mean life of 0.5 s, and 40 / 0.5 = 80. The lifespan of 0 alone could not
  // serve as the divisor.
  EXPECT_FLOAT_EQ(d.emissionRate, 80.f);
  auto system = ParticleSystem::createWithDef(d);
  for (int i = 0; i < 25; ++i) system->update(0.02f);
  EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticlePlistTest, MissingFileGivesASystemThatEmitsNothing) {
  LogCapture log;
  auto system = ParticleSystem::create("Par/none.plist");
  // create gives an object even without the file, so the caller can update it as usual.
  for (int i = 0; i < 50; ++i) system->update(0.02f);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_TRUE(log.contains("Par/none.plist"));
}

// Text that reads as a number is taken, as with speed, while other text, an array or a boolean
// leaves the field alone. The angle shows that true is not turned into 1.
TEST(ParticleDefTest, ValuesOfTheWrongKindKeepTheDefaults) {
  std::optional<ValueMap> map = parsePlistDictionary(R"(<plist><dict>
      <key>maxParticles</key><string>lots</string>
      <key>particleLifespan</key><array/>
      <key>speed</key><string>12.5</string>
      <key>duration</key><string>soon</string>
      <key>angle</key><true/>
    </dict></plist>)");
  ASSERT_TRUE(map);
  ParticleSystemDef def = ParticleSystemDef::fromValueMap(*map, "odd.plist");
  EXPECT_EQ(def.totalParticles, 0);
  EXPECT_FLOAT_EQ(def.life, 0.f);
  EXPECT_FLOAT_EQ(def.speed, 12.5f);
  EXPECT_FLOAT_EQ(def.duration, ParticleSystemDef::kDurationInfinity);
  EXPECT_FLOAT_EQ(def.angle, 0.f);
  // Count and life are both 0, and the rate must come out as 0, not as the result of 0 / 0.
  EXPECT_FLOAT_EQ(def.emissionRate, 0.f);
}

}  // namespace
}  // namespace eng
