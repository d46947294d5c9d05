#pragma once
// The scripted child in the road-roller game: waits while the truck pours,
// holds the drive button while the roller rolls its lane, lets go when the
// roller stops at an obstacle and taps that obstacle until it breaks, at a
// child's pace, reading every place from the scene as it stands.

#include "game/puzzle/ChildScript.h"

class RoadRoller;

class RoadRollerChildScript : public ChildScript {
 public:
  static constexpr float kTapSeconds = 0.3f;
  static constexpr float kPauseSeconds = 0.4f;
  static constexpr int kFinger = 0;

  explicit RoadRollerChildScript(RoadRoller& game) : _game(game) {}
  void update(float dt, ChildHands& hands) override;

 private:
  RoadRoller& _game;  // the layer this script was made by; it outlives the script
  float _wait = kPauseSeconds;
};
