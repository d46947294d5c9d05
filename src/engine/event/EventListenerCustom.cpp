/*
 * Creates custom-event listeners on the heap and returns them in a RefPtr, not yet registered with
 * any dispatcher.
 */
#include "engine/event/EventListenerCustom.h"

namespace eng {

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> callback) {
  return RefPtr<EventListenerCustom>(new EventListenerCustom(eventName, std::move(callback)));
}

}  // namespace eng
