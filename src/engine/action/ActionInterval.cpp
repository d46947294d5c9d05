/*
 * Turns frame times into progress for update(), ending on exactly 1.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0;
  _stepped = false;
}

void ActionInterval::step(float dt) {
  _elapsed += dt;
  _stepped = true;
  // Testing the duration first keeps zero out of the division below.
  if (_duration <= 0.f || _elapsed + kTimeTolerance >= _duration) {
    update(1.f);
    return;
  }
  update(static_cast<float>(std::max(0.0, _elapsed / _duration)));
}

bool ActionInterval::isDone() const {
  // A zero-length action still waits for one step, so its update(1) is applied before it ends.
  if (_duration <= 0.f) return _stepped;
  return _elapsed + kTimeTolerance >= _duration;
}

}  // namespace eng
