/*
 * Counts living particles after a known running time to check emission rate, duration, cap,
 * stopping, resetting and automatic removal. A test takes the slow, long-lived definition,
 * overrides what it studies, and drives the system directly in fixed frames. Being active means
 * still emitting, so an inactive system can hold living particles.
 */
#include <gtest/gtest.h>

#include "engine/particle/ParticleSystem.h"

namespace eng {
namespace {

// At 8 per second a particle is due every fourth frame, and a life of 10 s outlasts the runs here.
// Unless a test changes these, the count is 8 times the seconds emitted.
ParticleSystemDef steadyDef() {
  ParticleSystemDef def;
  def.totalParticles = 100;
  def.emissionRate = 8.f;
  def.life = 10.f;
  def.startSize = 8.f;
  def.startColor = def.endColor = Color4F{1, 1, 1, 1};
  return def;
}

// Frames of 1/32 s: exact in binary, so counts do not hinge on rounding.
constexpr float kFrame = 1.f / 32.f;

void run(ParticleSystem& system, float seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) system.update(kFrame);
}

struct EmissionCase {
  const char* name;
  float duration;
  int total;
  float life;
  float seconds;
  size_t expectedCount;
  bool expectedActive;
};

class ParticleEmissionTest : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmissionTest, CountFollowsRateDurationLifeAndCap) {
  const EmissionCase& c = GetParam();
  ParticleSystemDef def = steadyDef();
  def.duration = c.duration;
  def.totalParticles = c.total;
  def.life = c.life;
  auto system = ParticleSystem::createWithDef(def);
  run(*system, c.seconds);
  EXPECT_EQ(system->getParticleCount(), c.expectedCount);
  EXPECT_EQ(system->isActive(), c.expectedActive);
}

// A duration of 0.3 s ends inside the tenth frame, and 0.3 * 8 = 2.4 gives 2 whole particles. With
// a life of 1 s, births and deaths balance at 8 * 1 = 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmissionTest,
    ::testing::Values(
        EmissionCase{"FiniteHalfWay", 1.f, 100, 10.f, 0.5f, 4, true},
        EmissionCase{"FiniteEmitsRateTimesDuration", 1.f, 100, 10.f, 2.f, 8, false},
        EmissionCase{"FiniteEndingMidFrame", 0.3f, 100, 10.f, 1.f, 2, false},
        EmissionCase{"EndlessKeepsEmitting", -1.f, 100, 10.f, 3.f, 24, true},
        EmissionCase{"EndlessSettlesAtRateTimesLife", -1.f, 100, 1.f, 5.f, 8, true},
        EmissionCase{"CapLimitsLivingParticles", -1.f, 5, 10.f, 2.f, 5, true},
        EmissionCase{"FiniteSystemEmptiesAfterLastLife", 1.f, 100, 0.5f, 2.f, 0, false}),
    [](const ::testing::TestParamInfo<EmissionCase>& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, FullSystemDoesNotBurstWhenRoomReturns) {
  ParticleSystemDef def = steadyDef();
  def.totalParticles = 5;
  def.life = 1.f;
  def.emissionRate = 100.f;
  auto system = ParticleSystem::createWithDef(def);
  run(*system, 0.5f);
  EXPECT_EQ(system->getParticleCount(), 5u);
  // About 50 births were due while only 5 fitted. Had the refused ones been saved up, the 45 new
  // places would fill in the next frame.
  system->setTotalParticles(50);
  system->update(kFrame);
  EXPECT_EQ(system->getParticleCount(), 8u);  // 100 per second for one frame: 3 more
}

TEST(ParticleSystemTest, StopLetsParticlesPlayOutAndResetStartsAfresh) {
  auto system = ParticleSystem::createWithDef(steadyDef());
  run(*system, 1.f);
  system->stopSystem();
  run(*system, 1.f);
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 8u);
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0u);
  run(*system, 0.5f);
  EXPECT_EQ(system->getParticleCount(), 4u);
}

TEST(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
  auto parent = Node::create();
  ParticleSystemDef def = steadyDef();
  def.duration = 0.5f;
  def.life = 1.f;
  auto kept = ParticleSystem::createWithDef(def);
  auto removed = ParticleSystem::createWithDef(def);
  removed->setAutoRemoveOnFinish(true);
  parent->addChild(kept);
  parent->addChild(removed);
  run(*kept, 1.4f);
  run(*removed, 1.4f);
  EXPECT_EQ(parent->getChildrenCount(), 2u);  // particles still alive
  // The last births come near 0.5 s and live 1 s, so both systems end near 1.5 s: the first 45
  // frames stop short of that, and 6 more reach 1.59 s.
  run(*kept, 0.2f);
  // The parent lets go of the system partway through this run; the local reference keeps it alive
  // for the remaining frames.
  run(*removed, 0.2f);
  EXPECT_TRUE(kept->isFinished());
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(parent->getChildren()[0].get(), kept.get());
  EXPECT_EQ(removed->getParent(), nullptr);
}

}  // namespace
}  // namespace eng
