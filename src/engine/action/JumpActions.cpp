/*
 * Computes each position from t as start plus travel plus hop height; JumpTo only derives the
 * travel when it starts.
 */
#include "engine/action/JumpActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps > 0 ? jumps : 1));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
  if (!_target) return;
  // Each hop is a parabola over its share of the time, peaking at `height`.
  float hop = std::fmod(t * static_cast<float>(_jumps), 1.f);
  // hop * (1 - hop) peaks at 0.25, hence the 4: with 2 jumps, t = 0.25 gives hop 0.5 and full
  // height. At t = 1 hop wraps to 0, so the node lands.
  float y = _height * 4.f * hop * (1.f - hop) + _delta.y * t;
  float x = _delta.x * t;
  // Movement made by others since the last update is carried into the start.
  _start += _target->getPosition() - _previous;
  Vec2 position = _start + Vec2{x, y};
  _target->setPosition(position);
  _previous = position;
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps > 0 ? jumps : 1));
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  _delta = _end - target->getPosition();
}

}  // namespace eng
