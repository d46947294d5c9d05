#pragma once
// The scripted child in the truck game: drags each good onto its outline on
// the bed, presses the drive button, drags the goods onto the stall, at a
// child's pace, reading every place from the scene as it stands.

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class Truck;

class TruckChildScript : public ChildScript {
 public:
  static constexpr float kDragSeconds = 0.6f;
  static constexpr float kPauseSeconds = 0.4f;

  explicit TruckChildScript(Truck& truck) : _truck(truck) {}
  void update(float dt, ChildHands& hands) override;

 private:
  void startDrag(ChildHands& hands, eng::Vec2 from, eng::Vec2 to);

  Truck& _truck;  // the layer this script was made by; it outlives the script
  float _wait = kPauseSeconds;
  bool _dragging = false;
  float _dragTime = 0.f;
  eng::Vec2 _from, _to;
};
