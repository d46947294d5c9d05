#pragma once
// How the scripted child drives the race: it holds the gas pedal, eases off
// and brakes to a stop between the light's trigger line and the police fox,
// waits there for the green light, then drives on to the flag. Everything
// is read from the race as it runs: the vehicle's place and speed, the
// crossing's nodes by name, the pedals where they are on the screen. A
// vehicle stuck against something for a while is made to jump with a tap.

#include "game/puzzle/ChildScript.h"

class RaceScene;

class RaceChildScript : public ChildScript {
 public:
  explicit RaceChildScript(RaceScene* race) : _race(race) {}
  void update(float dt, ChildHands& hands) override;

  // Fingers: one on each pedal.
  static constexpr int kGasFinger = 0;
  static constexpr int kBrakeFinger = 1;
  // Deceleration the child plans with when it brakes for the crossing.
  static constexpr float kPlannedBraking = 600.f;
  // Seconds without headway before the child taps the vehicle to jump.
  static constexpr float kStuckSeconds = 1.5f;

 private:
  // Where the child means to stop: halfway between the line that starts the
  // light and the place where the fox would catch the vehicle.
  float stopX() const;
  void hold(ChildHands& hands, bool gas, bool brake);

  RaceScene* _race;
  float _stuckTime = 0.f;
};
