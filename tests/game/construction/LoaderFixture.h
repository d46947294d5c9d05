#pragma once
// The loader game on its packaged content, with helpers that play it as a
// child would, through touches at the nodes' places on screen.

#include <optional>

#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "game/games/construction/Loader.h"
#include "game/support/GameFixture.h"

class LoaderFixture : public GameFixture {
 protected:
  void TearDown() override {
    eng::pinRandomSeedClock(std::nullopt);
    GameFixture::TearDown();
  }

  void openLoader() {
    game().runScene(Loader::createScene());
    game().step();
    ASSERT_NE(loader(), nullptr);
  }
  // A game whose target is `target`: the seed clock is pinned to the first
  // second that draws it.
  void openLoaderWithTarget(int target) {
    for (long second = 1; second < 500; ++second) {
      eng::pinRandomSeedClock(second);
      eng::seedRandomFromClock();
      if (eng::randomInt(Loader::kMinTarget, Loader::kMaxTarget) == target) break;
    }
    openLoader();
    ASSERT_EQ(loader()->scoop().targetCount(), target);
  }

  Loader* loader() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<Loader*>(child.get())) return layer;
    return nullptr;
  }

  bool waitFor(Loader::Phase phase, float seconds = 20.f) {
    for (float t = 0; t < seconds; t += game().frameTime()) {
      if (loader() && loader()->phase() == phase) return true;
      game().step();
    }
    return loader() && loader()->phase() == phase;
  }
  // Waits until the loader takes a tap, then taps it.
  void scoopOnce() {
    for (float t = 0; t < 10.f && !loader()->scoop().acceptsTap(); t += game().frameTime()) game().step();
    ASSERT_TRUE(loader()->scoop().acceptsTap());
    tapLoader();
  }
  void tapLoader() { game().tap(harness::Harness::centreOf(loader()->scoop().touchArea())); }
  void scoopToTheTarget() {
    ASSERT_TRUE(waitFor(Loader::Phase::Scooping));
    while (loader()->scoop().scoopCount() < loader()->scoop().targetCount()) scoopOnce();
  }
  void pressTruck() { game().tapNode(loader()->truckButton()); }
};
