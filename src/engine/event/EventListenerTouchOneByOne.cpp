/*
 * Creates and copies listeners for single touches; a copy takes the callbacks and settings, but
 * starts unregistered.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

namespace eng {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::cloneImpl() const {
  auto* copy = new EventListenerTouchOneByOne();
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  // _claimedTouches is not copied: touches in progress stay with the source, and the copy starts
  // with none.
  copy->_swallowTouches = _swallowTouches;
  copy->setEnabled(isEnabled());
  return copy;
}

}  // namespace eng
