#pragma once
// The passenger games' scripts for the scripted child: a look at the game
// starts one gesture at a child's pace, and the next look comes once it is
// done and a pause has passed. PacedChildScript turns this into the child's
// per-frame ChildScript.

#include <functional>

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class ScriptedFinger {
 public:
  virtual ~ScriptedFinger() = default;
  // Down at `from`, a steady move to `to`, up there.
  virtual void drag(eng::Vec2 from, eng::Vec2 to) = 0;
  // Down and up at one point.
  virtual void tap(eng::Vec2 at) = 0;
  // The next look comes after this many seconds (instead of the usual pause).
  virtual void waitFor(float seconds) = 0;
};

class PacedChildScript : public ChildScript, public ScriptedFinger {
 public:
  static constexpr float kDragSeconds = 0.6f;
  static constexpr float kPauseSeconds = 0.4f;
  static constexpr int kFinger = 1;

  explicit PacedChildScript(std::function<void(ScriptedFinger&)> look) : _look(std::move(look)) {}

  void update(float dt, ChildHands& hands) override;
  void drag(eng::Vec2 from, eng::Vec2 to) override;
  void tap(eng::Vec2 at) override { _tapAt = at, _tapping = true; }
  void waitFor(float seconds) override { _wait = seconds; }

 private:
  std::function<void(ScriptedFinger&)> _look;
  float _wait = kPauseSeconds;
  bool _dragging = false, _dragStarted = false, _tapping = false;
  float _dragTime = 0.f;
  eng::Vec2 _from, _to, _tapAt;
};
