/*
 * Plays a scripted child's gestures one at a time. When the pause runs out, _look chooses a tap or
 * a drag; a drag then takes over later updates until the finger lifts.
 */
#include <algorithm>

#include "game/games/transport/ScriptedFinger.h"

void PacedChildScript::drag(eng::Vec2 from, eng::Vec2 to) {
  _from = from;
  _to = to;
  _dragTime = 0.f;
  _dragging = true;
  _dragStarted = false;
}

void PacedChildScript::update(float dt, ChildHands& hands) {
  if (_dragging) {
    if (!_dragStarted) {
      hands.press(kFinger, _from);
      _dragStarted = true;
      return;
    }
    _dragTime += dt;
    const float t = std::min(1.f, _dragTime / kDragSeconds);
    hands.moveTo(kFinger, _from + (_to - _from) * t);
    if (t >= 1.f) {
      hands.release(kFinger);
      _dragging = false;
      _wait = kPauseSeconds;
    }
    return;
  }
  _wait -= dt;
  if (_wait > 0) return;
  // Reset before _look runs, so a look that chooses nothing simply waits another pause.
  _wait = kPauseSeconds;
  _look(*this);
  if (_tapping) {
    hands.tap(_tapAt);
    _tapping = false;
  }
  if (_dragging) update(0.f, hands);  // the finger goes down at once
}
