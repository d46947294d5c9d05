/*
 * Writes start plus a share of the delta on each update, so several moves can add up on one node.
 */
#include "engine/action/MoveActions.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
  return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
  if (!_target) return;
  // Whatever moved the node since our last frame shifts our path with it.
  _start += _target->getPosition() - _previous;
  Vec2 position = _start + _delta * t;
  _target->setPosition(position);
  // The next update compares against this: written x = 10 but found at 13 shifts the start by 3.
  _previous = position;
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
  return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The delta is fixed here, so movement by others during the run also shifts where the move ends.
  _delta = _end - target->getPosition();
}

}  // namespace eng
