#include "engine/event/EventListener.h"

#include "engine/event/EventDispatcher.h"

namespace eng {

void EventListener::setEnabled(bool enabled) {
  _enabled = enabled;
  // A finger that holds a pedal must not leave it pressed for ever.
  if (!enabled && _dispatcher) _dispatcher->cancelTouchesOf(this);
}

}  // namespace eng
