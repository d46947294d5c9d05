#pragma once
// Delivers touches and custom events to listeners, on the main thread.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph
// listeners (the node drawn on top first: higher global z, then later in
// drawing order), then fixed-priority listeners above 0. A scene-graph
// listener is skipped while its node is not running, not visible (itself
// or an ancestor), paused, or the listener is disabled.
//
// Listeners may be added and removed from inside a callback: a removed
// listener gets nothing more, an added one starts with the next event. (A
// callback must not assign a new function to its own listener field while
// it runs.)
//
// The calling order is kept between events and built again only when a
// listener of that type is added or removed or the scene graph changed
// shape or order (Node::getGraphGeneration()). Whether a listener can be
// called now (paused, disabled, hidden, not running) is checked as each
// one's turn comes.
//
// A touch that a one-by-one listener has claimed ends for it with its
// cancel callback, at once, when the listener is removed, paused or
// disabled, or its node is hidden (itself or an ancestor), leaves the
// scene or is paused; the finger's later moves and lift then go to nobody.
// A held pedal or joystick so never stays pressed. Only a node that is
// being destroyed, and removeAllEventListeners(), end touches silently.
//
// Touch input arrives through handleTouches*() in design coordinates
// (y up); the desktop window and the test harness call them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListener.h"

namespace eng {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;
class Touch;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // --- registration (the dispatcher keeps a reference to the listener)
  void addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node);
  // `priority` must not be 0 (that rank is the scene graph's).
  void addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority);
  // A fixed-priority (1) listener for the custom event `name`.
  EventListenerCustom* addCustomEventListener(const std::string& name,
                                              std::function<void(EventCustom*)> callback);

  // Ends the listener's claimed touches first (see above).
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);

  // --- custom events
  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& name, const std::string& data = std::string());

  // --- touch input: one entry per finger, ids as the platform gives them
  void handleTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points);
  // Cancels every touch in progress (the app went to the background).
  void cancelAllTouches();
  // Ends the touches `listener` holds with its cancel callback.
  void cancelTouchesOf(EventListener* listener);
  // The same for the listeners of `node` and of every node below it.
  void cancelTouchesBelow(const Node* node);
  size_t getActiveTouchCount() const { return _touches.size(); }

  // While touch input is off, new touches are ignored; touches already
  // down still move and end (the director turns it off during fades).
  void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  bool isTouchEnabled() const { return _touchEnabled; }

  size_t getListenerCount() const { return _listeners.size(); }
  // The nodes whose one-by-one touch listeners a new touch would be offered
  // to now, in the order they would be asked (top first); a node appears
  // once per listener. For layout checks and tools; dispatching does not
  // use it.
  std::vector<Node*> getTouchTargetsInOrder() const;

  // Listeners of `type` an event would be offered to now, in calling
  // order, from the kept order.
  std::vector<EventListener*> getListenersInOrder(EventListener::Type type) const;
  // The same from a fresh walk of the scene graph, bypassing the kept
  // order: what the kept order must always equal (for checks and tests).
  std::vector<EventListener*> getListenersInFreshOrder(EventListener::Type type) const;
  // How many times a calling order has been built and kept so far.
  uint64_t getOrderBuildCount() const { return _orderBuilds; }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };

  // The registered listeners of one type in calling order. Never changed
  // once built: a dispatch holds the list it walks, and a rebuild made by
  // its callbacks makes a new one.
  struct OrderedListeners : Ref {
    std::vector<RefPtr<EventListener>> listeners;
    bool followsGraph = false;  // holds scene-graph listeners
  };
  static constexpr size_t kListenerTypes = static_cast<size_t>(EventListener::Type::Custom) + 1;
  struct KeptOrder {
    RefPtr<OrderedListeners> order;
    uint64_t graphGeneration = 0;  // Node::getGraphGeneration() when built
  };

  void addListener(EventListener* listener);
  // A listener belongs to one registration: true (with a log line) when
  // `listener` already has one.
  static bool refuseIfRegistered(const EventListener& listener);
  bool isAvailable(const EventListener& listener) const;
  // Available and, for a scene-graph listener, its node shown.
  bool isCallable(const EventListener& listener) const;
  // Every registered listener of `type` in calling order, callable or not.
  RefPtr<OrderedListeners> buildOrder(EventListener::Type type) const;
  // The kept order of `type`, built again first if it is out of date.
  RefPtr<OrderedListeners> orderOf(EventListener::Type type) const;
  // orderOf(), for a dispatch (checked against a fresh walk where
  // assertions are on).
  RefPtr<OrderedListeners> orderToDispatch(EventListener::Type type) const;
  void forgetOrder(EventListener::Type type) { _kept[static_cast<size_t>(type)].order = nullptr; }
  std::vector<EventListener*> callableIn(const OrderedListeners& order) const;
  void collectTargets(Node* node, bool recursive, std::vector<Node*>& out) const;
  void dispatchTouches(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);

  std::vector<RefPtr<EventListener>> _listeners;  // in order of registration
  std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
  std::unordered_map<int, RefPtr<Touch>> _touches;
  mutable std::array<KeptOrder, kListenerTypes> _kept;  // by EventListener::Type
  mutable uint64_t _orderBuilds = 0;
  uint64_t _nextRegistration = 0;
  bool _touchEnabled = true;
};

}  // namespace eng
