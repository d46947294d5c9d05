/*
 * Default action behaviour: starting sets both target pointers, while stopping clears only the
 * working one.
 */
#include "engine/action/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
  _target = target;
  _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

}  // namespace eng
