#pragma once
// The scripted child in the fishing game: while the rope hangs idle it
// taps the fish on screen nearest to the rope, waits for the catch and the
// fish's jump to the table, and goes again until no fish is left.

#include "engine/core/Geometry.h"
#include "game/puzzle/GameScript.h"

class Ship;
class FishSpBody;

class ShipScript : public GameScript {
 public:
  // Seconds the child waits after a tap and before the first one.
  static constexpr float kPauseSeconds = 0.5f;

  bool update(eng::Scene* scene, float dt) override;

  static Ship* shipOf(eng::Scene* scene);
  // The fish wholly on screen (above the bottom 40 units) nearest to the
  // rope's pivot, or nullptr.
  static FishSpBody* fishToTap(const Ship& ship);

 private:
  static constexpr int kFinger = 9;
  float _wait = kPauseSeconds;
};
