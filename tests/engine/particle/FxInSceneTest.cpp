// Particle systems and skeletons driven by the director's frame loop, as
// the game uses them: updates come from the scheduler, and a finished
// system removes itself in the middle of a frame.

#include <gtest/gtest.h>

#include "../skeleton/SkeletonFixture.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "harness/Harness.h"

namespace eng {
namespace {

TEST(FxInSceneTest, SchedulerDrivesSkeletonsAndFinishedSystemsLeaveTheScene) {
  harness::Harness h;
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer);

  ParticleSystemDef def;
  def.totalParticles = 50;
  def.emissionRate = 50.f;
  def.life = 0.4f;
  def.duration = 0.2f;
  auto burst = ParticleSystem::createWithDef(def);
  burst->setAutoRemoveOnFinish(true);
  layer->addChild(burst, 1020);
  auto endless = ParticleSystem::createWithDef([&] {
    ParticleSystemDef d = def;
    d.duration = ParticleSystemDef::kDurationInfinity;
    return d;
  }());
  layer->addChild(endless);

  auto skeleton = SkeletonAnimation::createWithData(test::armData());
  skeleton->addAnimation(0, "wave", false, 0.5f);
  layer->addChild(skeleton);

  h.runScene(scene);
  h.advance(0.3f);
  EXPECT_GT(burst->getParticleCount(), 0u);
  EXPECT_FALSE(burst->isActive());
  EXPECT_NEAR(skeleton->getSkeleton().bones()[0].rotation, 90.f, 1e-4f);  // still waiting

  h.advance(0.5f);  // 0.8 s: the burst's last particle died at 0.6 s
  EXPECT_EQ(burst->getParent(), nullptr);
  EXPECT_EQ(endless->getParent(), layer.get());
  EXPECT_GT(endless->getParticleCount(), 0u);
  EXPECT_NEAR(skeleton->getSkeleton().bones()[0].rotation, 90.f + 40.f * 0.3f, 0.5f);
}

}  // namespace
}  // namespace eng
