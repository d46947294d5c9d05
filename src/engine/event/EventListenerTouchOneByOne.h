#pragma once
// Touches one at a time. onTouchBegan decides whether this listener claims
// the touch (returns true); only claimed touches reach onTouchMoved,
// onTouchEnded and onTouchCancelled. With swallowing on, a claimed touch
// goes to no listener after this one.

#include <functional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
  bool isSwallowTouches() const { return _swallowTouches; }

  RefPtr<EventListenerTouchOneByOne> clone() const {
    return RefPtr<EventListenerTouchOneByOne>(cloneImpl());
  }

 protected:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  EventListenerTouchOneByOne* cloneImpl() const override;

 private:
  friend class EventDispatcher;

  bool _swallowTouches = false;
  std::vector<Touch*> _claimedTouches;
};

}  // namespace eng
