/*
 * Pairs one callback with an event name that is set at construction and has no setter, while the
 * callback stays a public field. Copies go through cloneImpl(), which carries over both.
 */
#pragma once
// Listens to custom events of one name.

#include <functional>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace eng {

class EventListenerCustom : public EventListener {
 public:
  static RefPtr<EventListenerCustom> create(const std::string& eventName,
                                            std::function<void(EventCustom*)> callback);

  const std::string& getEventName() const { return _eventName; }
  std::function<void(EventCustom*)> onEvent;

  // Hides the base clone() so callers keep the concrete type; this relies on cloneImpl() returning
  // the derived pointer.
  RefPtr<EventListenerCustom> clone() const { return RefPtr<EventListenerCustom>(cloneImpl()); }

 protected:
  EventListenerCustom(std::string eventName, std::function<void(EventCustom*)> callback)
      : EventListener(Type::Custom), onEvent(std::move(callback)), _eventName(std::move(eventName)) {}
  EventListenerCustom* cloneImpl() const override { return new EventListenerCustom(_eventName, onEvent); }

 private:
  std::string _eventName;
};

}  // namespace eng
