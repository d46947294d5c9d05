#pragma once
// How the scripted child puts out the fires: it taps the pulsing cannon,
// waits for the jet to rise, then holds the jet and steers the place where
// the water lands onto each burning fire in turn, wiggling a little so the
// water keeps moving over it, and lifts once all five are out. It reads
// the cannon, the jet, its hit box and the fires from the game as it runs.

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class FireTruck;

class FireTruckChildScript : public ChildScript {
 public:
  explicit FireTruckChildScript(FireTruck* game) : _game(game) {}
  void update(float dt, ChildHands& hands) override;

  static constexpr int kFinger = 0;
  // The most the finger travels in one frame: a child's steady drag.
  static constexpr float kMaxStep = 14.f;
  // Sideways back and forth, so that the water keeps moving over a fire.
  static constexpr float kWiggle = 8.f;
  // A look before each tap, as a child takes.
  static constexpr float kPauseSeconds = 0.6f;

 private:
  void steer(ChildHands& hands, const eng::Node* fire);

  FireTruck* _game;
  float _pause = kPauseSeconds;
  eng::Vec2 _fingerAt;
  float _wiggleSide = 1.f;
};
