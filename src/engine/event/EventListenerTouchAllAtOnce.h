#pragma once
// Every touch of a phase together (multi-touch). Gets the touches that no
// one-by-one listener swallowed.

#include <functional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

namespace eng {

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static RefPtr<EventListenerTouchAllAtOnce> create();

  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;

  RefPtr<EventListenerTouchAllAtOnce> clone() const {
    return RefPtr<EventListenerTouchAllAtOnce>(cloneImpl());
  }

 protected:
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
  EventListenerTouchAllAtOnce* cloneImpl() const override;
};

}  // namespace eng
