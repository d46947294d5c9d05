/*
 * Scales a node in a straight line between two values on each axis. ScaleBy only works out the end
 * values and leaves the movement to ScaleTo::update.
 */
#include "engine/action/ScaleActions.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!_target) return;
  _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
  return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
  // The start scale must be read first, since the end is derived from it: 2 with factor 1.5 ends
  // at 3.
  ScaleTo::startWithTarget(target);
  _endX = _startX * _factorX;
  _endY = _startY * _factorY;
}

}  // namespace eng
