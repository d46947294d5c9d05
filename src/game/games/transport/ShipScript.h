#pragma once
// The scripted child in the fishing game: while the rope hangs idle it
// taps the fish on screen nearest to the rope, waits for the catch and the
// fish's jump to the table, and goes again until no fish is left.

#include "game/puzzle/ChildScript.h"

class Ship;
class FishSpBody;

namespace eng {
class Scene;
}

class ShipScript : public ChildScript {
 public:
  // Seconds the child waits after a tap and before the first one.
  static constexpr float kPauseSeconds = 0.5f;

  explicit ShipScript(Ship* ship) : _ship(ship) {}
  void update(float dt, ChildHands& hands) override;

  // The ship layer of `scene`, or nullptr.
  static Ship* shipOf(eng::Scene* scene);
  // The fish wholly on screen (above the bottom 40 units) nearest to the
  // rope's pivot, or nullptr.
  static FishSpBody* fishToTap(const Ship& ship);

 private:
  Ship* _ship;  // the running game layer, which owns nothing of the script
  float _wait = kPauseSeconds;
};
