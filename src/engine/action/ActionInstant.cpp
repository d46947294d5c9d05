/*
 * Applies the whole effect in one step; starting again clears the done flag.
 */
#include "engine/action/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float) {
  _done = true;
  update(1.f);
}

}  // namespace eng
