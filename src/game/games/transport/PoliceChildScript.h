#pragma once
// How the scripted child plays the police chase: it taps the fox, rubs the
// rear door open, drags the fox onto the car and taps the car; at the
// station it rubs both doors and drags the rabbit and the fox onto the
// station. The street scrolls, so every position is read from the game as
// it runs.

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class Police;

namespace eng {
class Node;
}

class PoliceChildScript : public ChildScript {
 public:
  explicit PoliceChildScript(Police* game) : _game(game) {}
  void update(float dt, ChildHands& hands) override;

  static constexpr int kFinger = 0;
  static constexpr float kPauseSeconds = 0.6f;
  static constexpr float kDragSeconds = 0.8f;

 private:
  void rub(ChildHands& hands, const eng::Node* area, float dt);
  // A steady drag from `from` to `to`, a step each frame; true once lifted.
  bool drag(ChildHands& hands, eng::Vec2 from, eng::Vec2 to, float dt);

  Police* _game;
  float _pause = kPauseSeconds;
  float _time = 0.f;
  eng::Vec2 _from;
  bool _dragging = false;
};
