#pragma once
// What the street race's and the train ride's tests share: finding the
// game's layer in the running scene and stepping frames until something
// holds.

#include "engine/scene/Scene.h"
#include "game/support/GameFixture.h"

class DriveFixture : public GameFixture {
 protected:
  // The layer of type L in the running scene, or nullptr.
  template <class L>
  L* runningLayer() {
    eng::Scene* scene = game().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* layer = dynamic_cast<L*>(child.get())) return layer;
    return nullptr;
  }

  // Frames until `done` holds or `seconds` have passed; whether it held.
  template <class Done>
  bool advanceUntil(Done done, float seconds) {
    for (float t = 0.f; t < seconds; t += game().frameTime()) {
      if (done()) return true;
      game().step();
    }
    return done();
  }
};
