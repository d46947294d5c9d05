#pragma once
// The scripted child's one finger, as a game's script sees it: each call
// starts one gesture at a child's pace, in design coordinates (y up).

#include "engine/core/Geometry.h"

class ScriptedFinger {
 public:
  virtual ~ScriptedFinger() = default;
  // Down at `from`, a steady move to `to`, up there.
  virtual void drag(eng::Vec2 from, eng::Vec2 to) = 0;
  // Down and up at one point.
  virtual void tap(eng::Vec2 at) = 0;
  // The next look at the game comes after this many seconds (instead of
  // the usual pause).
  virtual void waitFor(float seconds) = 0;
};
