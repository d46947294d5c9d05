/*
 * Passes start, stop and reshaped progress to the inner action, whose own step() and elapsed time
 * play no part.
 */
#include "engine/action/ActionEase.h"

#include <cassert>

namespace eng {

// The null check lets the assert report a missing action before anything dereferences it.
ActionEase::ActionEase(const RefPtr<ActionInterval>& inner) : ActionInterval(inner ? inner->getDuration() : 0.f), _inner(inner) {
  assert(inner && "an eased action needs an action to ease");
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

}  // namespace eng
