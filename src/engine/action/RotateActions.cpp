/*
 * Turns a node by setting its rotation to the start angle plus a share t of a change. RotateBy is
 * given that change, while RotateTo works it out when it starts.
 */
#include "engine/action/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
  // Compare angles within one turn so the turn takes the shorter way.
  float from = std::fmod(_start, 360.f);
  // From 350 to 10 the difference is -340, which becomes 20. The change is added to the full
  // _start, so a node at 710 ends at 730.
  float delta = std::fmod(_end, 360.f) - from;
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  _delta = delta;
}

void RotateTo::update(float t) {
  if (_target) _target->setRotation(_start + _delta * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
  return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
}

void RotateBy::update(float t) {
  if (_target) _target->setRotation(_start + _delta * t);
}

}  // namespace eng
