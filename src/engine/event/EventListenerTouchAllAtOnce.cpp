/*
 * Creates and copies listeners for grouped touches; a copy takes the four handlers and the enabled
 * flag, but no registration.
 */
#include "engine/event/EventListenerTouchAllAtOnce.h"

namespace eng {

RefPtr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
  return RefPtr<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::cloneImpl() const {
  auto* copy = new EventListenerTouchAllAtOnce();
  copy->onTouchesBegan = onTouchesBegan;
  copy->onTouchesMoved = onTouchesMoved;
  copy->onTouchesEnded = onTouchesEnded;
  copy->onTouchesCancelled = onTouchesCancelled;
  // The copy has no dispatcher yet, so false cancels no touches here.
  copy->setEnabled(isEnabled());
  return copy;
}

}  // namespace eng
