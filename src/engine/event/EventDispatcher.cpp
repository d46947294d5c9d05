/*
 * Registers listeners, keeps one sorted order per listener type, and walks it to deliver custom
 * events and touches. Fixed priorities below zero come first, then node-bound listeners from the
 * topmost node down, then fixed priorities above zero. A beginning touch is offered to the
 * one-by-one listeners; those that claim it get its later phases, and touches that were not
 * swallowed go on to the all-at-once listeners. Callbacks may change registrations and nodes, so a
 * dispatch holds a counted order and checks each listener again just before calling it.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Numbers the nodes of a tree in drawing order (children below zero, the
// node, the other children), hidden subtrees included: hiding a node does
// not move it in the order, and whether it is shown is asked at dispatch.
void rankInDrawingOrder(Node* node, std::unordered_map<const Node*, uint32_t>& ranks, uint32_t& next) {
  // Relies on the children being sorted by local z-order, as the first loop stops at the first
  // child at zero or above.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawingOrder(children[i], ranks, next);
  auto it = ranks.find(node);
  // The map holds only nodes that carry a listener. The counter advances for the others too, so
  // ranks are positions in the whole tree.
  if (it != ranks.end()) it->second = next;
  ++next;
  for (; i < children.size(); ++i) rankInDrawingOrder(children[i], ranks, next);
}

// Keeps a listener's node alive while its callback runs (a handler may
// remove its own node); nodes nobody owns yet are left alone.
RefPtr<Node> keepAlive(Node* node) {
  // With a count of zero, retaining and then releasing would bring the count back to zero and
  // delete the node.
  return RefPtr<Node>(node && node->getReferenceCount() > 0 ? node : nullptr);
}

// The node and all its ancestors are visible (true for no node).
bool isShown(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Called only inside an assert, which vanishes under NDEBUG; the attribute keeps such builds free
// of an unused-function warning.
[[maybe_unused]] bool sameListeners(const std::vector<RefPtr<EventListener>>& a,
                                    const std::vector<RefPtr<EventListener>>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RefPtr<EventListener>& x, const RefPtr<EventListener>& y) { return x.get() == y.get(); });
}

Node* rootOf(Node* node) {
  while (node->getParent()) node = node->getParent();
  return node;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// --- registration

bool EventDispatcher::refuseIfRegistered(const EventListener& listener) {
  // Stops the program where assertions are on; elsewhere the second registration is logged and
  // refused. A listener has room for just one node, priority and registration number, so adding it
  // twice would overwrite the first set.
  assert(!listener._registered && "a listener is registered once; register a clone() for another node");
  if (!listener._registered) return false;
  log("EventDispatcher: listener already registered; not added again (use clone())");
  return true;
}

// Both registration paths end here once the node and priority are set, because the index by node
// reads them. A new registration clears an earlier pause, and the rising number later settles ties
// between equal priorities.
void EventDispatcher::addListener(EventListener* listener) {
  listener->_registered = true;
  listener->_dispatcher = this;
  listener->_paused = false;
  listener->_registrationOrder = _nextRegistration++;
  _listeners.emplace_back(listener);
  if (listener->_node) _byNode[listener->_node].push_back(listener);
  forgetOrder(listener->_type);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node) {
  assert(listener && node && "a scene-graph listener needs a listener and a node");
  if (!listener || !node) {
    log("EventDispatcher: scene-graph listener without %s; not added", listener ? "a node" : "a listener");
    return;
  }
  if (refuseIfRegistered(*listener)) return;
  listener->_node = node;
  listener->_fixedPriority = 0;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority) {
  assert(listener && "addEventListenerWithFixedPriority needs a listener");
  assert(priority != 0 && "fixed priority 0 is the scene graph's rank");
  if (!listener || priority == 0) {
    log("EventDispatcher: fixed-priority listener %s; not added", listener ? "with priority 0" : "missing");
    return;
  }
  if (refuseIfRegistered(*listener)) return;
  // Removal leaves the old node in the listener, so one that is added again must have it cleared
  // here to count as fixed-priority.
  listener->_node = nullptr;
  listener->_fixedPriority = priority;
  addListener(listener);
}

// Registers at fixed priority 1, so the callback runs after the node-bound listeners of the same
// event. The returned pointer does not own the listener and is good only while something else,
// such as the registration, holds it.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
  RefPtr<EventListenerCustom> listener = EventListenerCustom::create(name, std::move(callback));
  addEventListenerWithFixedPriority(listener, 1);
  return listener.get();  // the dispatcher now holds it
}

// Cancels the listener's claimed touches while it is still registered, then clears its marks and
// takes it out of the node index and the list. The marks matter to a dispatch under way: its order
// still holds the listener, and isCallable skips it once _registered is false.
void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->_registered) return;
  // The list may hold the last reference. Without this one, the erase below could free the
  // listener before its type is read.
  RefPtr<EventListener> keep(listener);
  cancelTouchesOf(listener);
  if (!listener->_registered) return;  // its cancel callback removed it
  listener->_registered = false;
  listener->_dispatcher = nullptr;
  if (listener->_node) {
    auto it = _byNode.find(listener->_node);
    if (it != _byNode.end()) {
      auto& list = it->second;
      list.erase(std::remove(list.begin(), list.end(), listener), list.end());
      // Dropping empty lists lets the _byNode.empty() shortcuts in the per-node methods take
      // effect.
      if (list.empty()) _byNode.erase(it);
    }
  }
  auto it = std::find_if(_listeners.begin(), _listeners.end(),
                         [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
  if (it != _listeners.end()) _listeners.erase(it);
  forgetOrder(listener->_type);
}

void EventDispatcher::collectTargets(Node* node, bool recursive, std::vector<Node*>& out) const {
  out.push_back(node);
  if (!recursive) return;
  for (const auto& child : node->getChildren()) collectTargets(child, true, out);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  if (_byNode.empty()) return;
  std::vector<Node*> nodes;
  // The tree is walked before any cancel callback runs, as a callback may change the children.
  // After this the node pointers serve only as lookup keys.
  collectTargets(node, recursive, nodes);
  for (Node* target : nodes) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) continue;
    // A copy, since removeEventListener edits this very list and erases it once it is empty.
    std::vector<EventListener*> listeners = it->second;
    for (EventListener* listener : listeners) removeEventListener(listener);
  }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  // Matches are gathered first because each removal erases from _listeners, which would invalidate
  // the iterators of a loop over it.
  std::vector<EventListener*> matching;
  for (const auto& listener : _listeners)
    if (listener->_type == EventListener::Type::Custom &&
        static_cast<EventListenerCustom*>(listener.get())->getEventName() == name)
      matching.push_back(listener.get());
  for (EventListener* listener : matching) removeEventListener(listener);
}

// Moves the list out first, so the listeners stay alive while their marks are cleared. Unlike
// removeEventListener it runs no cancel callbacks: claims are simply dropped. The destructor uses
// it too, so that listeners held elsewhere do not keep a pointer to a dead dispatcher.
void EventDispatcher::removeAllEventListeners() {
  std::vector<RefPtr<EventListener>> listeners = std::move(_listeners);
  _listeners.clear();
  _byNode.clear();
  for (KeptOrder& kept : _kept) kept.order = nullptr;
  for (auto& listener : listeners) {
    listener->_registered = false;
    listener->_dispatcher = nullptr;
    if (listener->_type == EventListener::Type::TouchOneByOne)
      static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches.clear();
  }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  if (!node || _byNode.empty()) return;
  std::vector<Node*> nodes;
  collectTargets(node, recursive, nodes);
  // Counted references, as a cancel callback may remove a listener that is still waiting in this
  // list.
  std::vector<RefPtr<EventListener>> paused;
  for (Node* target : nodes) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) continue;
    for (EventListener* listener : it->second) {
      listener->_paused = true;
      paused.emplace_back(listener);
    }
  }
  // Cancel callbacks run once every listener is paused, so none of them
  // sees a half-paused tree.
  for (const auto& listener : paused) cancelTouchesOf(listener);
}

// Lifts the pause only. Touches that pausing cancelled are not given back; the listener has to
// claim new ones.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  if (!node || _byNode.empty()) return;
  std::vector<Node*> nodes;
  collectTargets(node, recursive, nodes);
  for (Node* target : nodes) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) continue;
    for (EventListener* listener : it->second) listener->_paused = false;
  }
}

// --- order

bool EventDispatcher::isAvailable(const EventListener& listener) const {
  if (!listener._registered || !listener._enabled || listener._paused) return false;
  // A node-bound listener also needs its node to be running; a fixed-priority one has no node to
  // ask.
  return !listener._node || listener._node->isRunning();
}

// Asked right before a callback, because an earlier one may have removed, disabled or paused this
// listener or hidden its node.
bool EventDispatcher::isCallable(const EventListener& listener) const {
  return isAvailable(listener) && isShown(listener._node);
}

// Splits the listeners of one type into three groups, sorts each and joins them. Fixed priorities
// -5 and 2 with nodes ranked 3 and 7 at equal global z give -5, rank 7, rank 3, 2. Hidden, paused
// and disabled listeners stay in the order, so those changes need no rebuild.
RefPtr<EventDispatcher::OrderedListeners> EventDispatcher::buildOrder(EventListener::Type type) const {
  std::vector<EventListener*> before, graph, after;
  for (const auto& listener : _listeners) {
    if (listener->_type != type) continue;
    if (listener->_node)
      graph.push_back(listener.get());
    else
      (listener->_fixedPriority < 0 ? before : after).push_back(listener.get());
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
    // Settles equal priorities by age, since std::sort may leave equal elements in any order.
    return a->_registrationOrder < b->_registrationOrder;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  if (!graph.empty()) {
    std::unordered_map<const Node*, uint32_t> ranks;
    std::vector<Node*> roots;
    for (EventListener* listener : graph) {
      // The zeros are placeholders: being in the map is what tells rankInDrawingOrder to number a
      // node.
      ranks.emplace(listener->_node, 0);
      Node* root = rootOf(listener->_node);
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // One counter runs through all the trees, so at equal global z a tree met later is asked
    // before an earlier one.
    uint32_t next = 0;
    for (Node* root : roots) rankInDrawingOrder(root, ranks, next);
    struct Ranked {
      EventListener* listener;
      float globalZ;
      uint32_t rank;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(graph.size());
    for (EventListener* listener : graph)
      ranked.push_back({listener, listener->_node->getGlobalZOrder(), ranks[listener->_node]});
    // Reverse drawing order: what is drawn last (on top) is asked first.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
      // Global z outweighs the tree: a node at global z 1 is asked before one at 0, whatever their
      // ranks.
      if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
      if (a.rank != b.rank) return a.rank > b.rank;
      return a.listener->_registrationOrder < b.listener->_registrationOrder;
    });
    graph.clear();
    for (const Ranked& r : ranked) graph.push_back(r.listener);
  }

  RefPtr<OrderedListeners> order = makeRef<OrderedListeners>();
  // An order without node-bound listeners does not depend on the tree, so orderOf skips the
  // generation check for it.
  order->followsGraph = !graph.empty();
  order->listeners.reserve(before.size() + graph.size() + after.size());
  for (EventListener* l : before) order->listeners.emplace_back(l);
  for (EventListener* l : graph) order->listeners.emplace_back(l);
  for (EventListener* l : after) order->listeners.emplace_back(l);
  return order;
}

// Returns the kept order and builds a new one only if none is kept or the graph has changed under
// node-bound listeners. The result is counted, so a dispatch can finish walking its list even if a
// callback causes that order to be replaced.
RefPtr<EventDispatcher::OrderedListeners> EventDispatcher::orderOf(EventListener::Type type) const {
  KeptOrder& kept = _kept[static_cast<size_t>(type)];
  const uint64_t generation = Node::getGraphGeneration();
  if (!kept.order || (kept.order->followsGraph && kept.graphGeneration != generation)) {
    kept.order = buildOrder(type);
    kept.graphGeneration = generation;
    ++_orderBuilds;
  }
  return kept.order;
}

RefPtr<EventDispatcher::OrderedListeners> EventDispatcher::orderToDispatch(EventListener::Type type) const {
  RefPtr<OrderedListeners> order = orderOf(type);
  // Where assertions are on, every dispatch proves the kept order current:
  // a change to the graph that forgets to count itself fails loudly in
  // whichever test makes it.
  assert(sameListeners(order->listeners, buildOrder(type)->listeners) &&
         "kept listener order out of date: a graph change was not counted");
  return order;
}

std::vector<EventListener*> EventDispatcher::callableIn(const OrderedListeners& order) const {
  std::vector<EventListener*> callable;
  for (const auto& listener : order.listeners)
    if (isCallable(*listener)) callable.push_back(listener.get());
  return callable;
}

std::vector<EventListener*> EventDispatcher::getListenersInOrder(EventListener::Type type) const {
  return callableIn(*orderOf(type));
}

// Sorts from scratch and leaves the kept order and the build counter alone, so the result can be
// compared with getListenersInOrder.
std::vector<EventListener*> EventDispatcher::getListenersInFreshOrder(EventListener::Type type) const {
  return callableIn(*buildOrder(type));
}

// Fixed-priority listeners have no node and are left out; a node with two callable listeners
// appears twice.
std::vector<Node*> EventDispatcher::getTouchTargetsInOrder() const {
  std::vector<Node*> targets;
  for (EventListener* listener : getListenersInOrder(EventListener::Type::TouchOneByOne))
    if (listener->_node) targets.push_back(listener->_node);
  return targets;
}

// --- custom events

void EventDispatcher::dispatchEvent(Event* event) {
  if (!event) return;
  // The cast below depends on this check, since only Custom events are taken to be EventCustom
  // objects.
  if (event->getType() != Event::Type::Custom) {
    log("EventDispatcher: touch events come in through handleTouches*; event ignored");
    return;
  }
  auto* custom = static_cast<EventCustom*>(event);
  // A listener added by one of the callbacks is not in this order, so it hears only later
  // dispatches.
  const RefPtr<OrderedListeners> order = orderToDispatch(EventListener::Type::Custom);
  for (const auto& listener : order->listeners) {
    auto* l = static_cast<EventListenerCustom*>(listener.get());
    if (l->getEventName() != custom->getEventName() || !l->onEvent || !isCallable(*l)) continue;
    event->setCurrentTarget(l->getSceneGraphNode());
    RefPtr<Node> keep = keepAlive(l->getSceneGraphNode());
    l->onEvent(custom);
    if (event->isStopped()) break;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::string& data) {
  // The event lives on the stack until the dispatch returns, so a handler must copy what it wants
  // to keep.
  EventCustom event(name, data);
  dispatchEvent(&event);
}

// --- touches

void EventDispatcher::handleTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  dispatchTouches(Phase::Began, ids, points);
}
void EventDispatcher::handleTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  dispatchTouches(Phase::Moved, ids, points);
}
void EventDispatcher::handleTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  dispatchTouches(Phase::Ended, ids, points);
}
void EventDispatcher::handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  dispatchTouches(Phase::Cancelled, ids, points);
}

void EventDispatcher::cancelAllTouches() {
  // Ids and locations are copied out first, because dispatchTouches erases from _touches as it
  // goes.
  std::vector<int> ids;
  std::vector<Vec2> points;
  for (const auto& [id, touch] : _touches) {
    ids.push_back(id);
    points.push_back(touch->getLocation());
  }
  if (!ids.empty()) dispatchTouches(Phase::Cancelled, ids, points);
}

// Sends one listener a cancel for each touch it has claimed. It does not ask isCallable, since
// callers use it for listeners that have just been paused or hidden. The touches stay in _touches,
// and claims of other listeners are not affected.
void EventDispatcher::cancelTouchesOf(EventListener* listener) {
  if (!listener || listener->_type != EventListener::Type::TouchOneByOne) return;
  auto* holder = static_cast<EventListenerTouchOneByOne*>(listener);
  if (holder->_claimedTouches.empty()) return;
  // A callback may remove the listener; this reference keeps it and the handler being run alive
  // until the loop ends.
  RefPtr<EventListener> keepListener(listener);
  // Taken before the callbacks run: they may claim, remove or cancel again.
  std::vector<RefPtr<Touch>> held(holder->_claimedTouches.begin(), holder->_claimedTouches.end());
  // Cleared before the callbacks, so that a nested cancel finds nothing left and no touch is
  // cancelled twice.
  holder->_claimedTouches.clear();
  Node* node = listener->_node;
  // A node in its destructor is past any callback.
  if (!holder->onTouchCancelled || (node && node->getReferenceCount() == 0)) return;
  RefPtr<Node> keepNode = keepAlive(node);
  for (const auto& touch : held) {
    EventTouch event(EventTouch::Phase::Cancelled, {touch.get()});
    event.setCurrentTarget(node);
    holder->onTouchCancelled(touch.get(), &event);
  }
}

void EventDispatcher::cancelTouchesBelow(const Node* node) {
  if (!node || _touches.empty()) return;
  // The climb starts at the listener's own node, so the given node counts as below itself.
  // Fixed-priority listeners have no node and do not match.
  auto isBelow = [node](const Node* n) {
    for (; n; n = n->getParent())
      if (n == node) return true;
    return false;
  };
  // Holders are gathered with counted references first, because cancel callbacks may add to or
  // erase from _listeners.
  std::vector<RefPtr<EventListener>> holders;
  for (const auto& listener : _listeners) {
    if (listener->_type != EventListener::Type::TouchOneByOne || !isBelow(listener->_node)) continue;
    if (!static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches.empty())
      holders.push_back(listener);
  }
  for (const auto& listener : holders) cancelTouchesOf(listener);
}

// Runs one phase for a batch of touches: it updates _touches, offers each touch to the one-by-one
// listeners, then hands those not swallowed to the all-at-once listeners as one batch. If touches
// 1 and 2 begin and a swallowing listener claims 1, the second group sees only touch 2. Surplus
// ids or points are ignored.
void EventDispatcher::dispatchTouches(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
  if (ids.size() != points.size())
    log("EventDispatcher: %zu touch ids but %zu points; using the first %zu", ids.size(), points.size(),
        std::min(ids.size(), points.size()));
  const size_t count = std::min(ids.size(), points.size());

  // Keeps the touches alive through the dispatch, even once they end.
  std::vector<RefPtr<Touch>> touches;
  for (size_t i = 0; i < count; ++i) {
    const int id = ids[i];
    auto it = _touches.find(id);
    if (phase == Phase::Began) {
      // Only new touches are refused while input is off. Those already down still move and end, so
      // their claims get closed.
      if (!_touchEnabled) continue;
      if (it != _touches.end()) {
        log("EventDispatcher: touch %d began while already down; ignored", id);
        continue;
      }
      RefPtr<Touch> touch = makeRef<Touch>(id, points[i]);
      _touches[id] = touch;
      touches.push_back(touch);
    } else {
      if (it == _touches.end()) continue;  // began while input was off, or never began
      it->second->moveTo(points[i]);
      touches.push_back(it->second);
      // Erased before any callback, so the same id can begin again from inside a handler; the
      // local list keeps the old touch alive.
      if (phase == Phase::Ended || phase == Phase::Cancelled) _touches.erase(it);
    }
  }
  if (touches.empty()) return;

  // The cast relies on both enums listing the phases in the same order.
  const auto eventPhase = static_cast<EventTouch::Phase>(static_cast<int>(phase));
  std::vector<Touch*> notSwallowed;
  const RefPtr<OrderedListeners> oneByOne = orderToDispatch(EventListener::Type::TouchOneByOne);
  for (const auto& touchRef : touches) {
    Touch* touch = touchRef.get();
    EventTouch event(eventPhase, {touch});
    bool swallowed = false;
    for (const auto& listenerRef : oneByOne->listeners) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(listenerRef.get());
      if (phase == Phase::Began) {
        if (!listener->onTouchBegan || !isCallable(*listener)) continue;
        event.setCurrentTarget(listener->getSceneGraphNode());
        RefPtr<Node> keep = keepAlive(listener->getSceneGraphNode());
        const bool claimed = listener->onTouchBegan(touch, &event);
        // A handler may remove its own listener. The claim is then dropped and swallows nothing,
        // because the cleanup at the end walks _listeners and would not reach it.
        if (claimed && listener->isRegistered()) {
          listener->_claimedTouches.push_back(touch);
          // A claim without swallowing lets the walk go on, so several listeners can claim the
          // same touch.
          swallowed = listener->_swallowTouches;
          // Its own handler may have taken it away (hidden, paused,
          // disabled) before the claim existed to be cancelled.
          if (!isCallable(*listener)) cancelTouchesOf(listener);
        }
      } else {
        auto& claims = listener->_claimedTouches;
        auto claim = std::find(claims.begin(), claims.end(), touch);
        // Later phases go only to listeners that claimed the touch. A holder that cannot be called
        // now is passed over, and its claim stays until the touch ends.
        if (claim == claims.end() || !isCallable(*listener)) continue;
        event.setCurrentTarget(listener->getSceneGraphNode());
        RefPtr<Node> keep = keepAlive(listener->getSceneGraphNode());
        // The claim goes before the handler runs, so a handler that removes or pauses its own
        // listener does not also get a cancel for this touch.
        if (phase != Phase::Moved) claims.erase(claim);
        swallowed = listener->_swallowTouches;
        const auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (handler) handler(touch, &event);
      }
      // Stopping the event ends the walk for this touch alone and does not mark it swallowed, so
      // the all-at-once listeners can still receive it.
      if (swallowed || event.isStopped()) break;
    }
    if (!swallowed) notSwallowed.push_back(touch);
  }

  if (!notSwallowed.empty()) {
    EventTouch event(eventPhase, notSwallowed);
    // Fetched only now, so it takes in registrations that the one-by-one callbacks added or
    // removed.
    const RefPtr<OrderedListeners> allAtOnce = orderToDispatch(EventListener::Type::TouchAllAtOnce);
    for (const auto& listenerRef : allAtOnce->listeners) {
      auto* listener = static_cast<EventListenerTouchAllAtOnce*>(listenerRef.get());
      if (!isCallable(*listener)) continue;
      const auto& handler = phase == Phase::Began   ? listener->onTouchesBegan
                            : phase == Phase::Moved ? listener->onTouchesMoved
                            : phase == Phase::Ended ? listener->onTouchesEnded
                                                    : listener->onTouchesCancelled;
      if (!handler) continue;
      event.setCurrentTarget(listener->getSceneGraphNode());
      RefPtr<Node> keep = keepAlive(listener->getSceneGraphNode());
      handler(notSwallowed, &event);
      // One event serves the whole batch, so stopping it keeps all of these touches from the
      // remaining listeners.
      if (event.isStopped()) break;
    }
  }

  // Catches claims the walk did not reach: holders that were not callable, or that came after a
  // listener which swallowed the touch or stopped the event.
  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    // No claim may outlive its touch (the touch is released below).
    for (const auto& listener : _listeners) {
      if (listener->_type != EventListener::Type::TouchOneByOne) continue;
      auto& claims = static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches;
      for (const auto& touch : touches) claims.erase(std::remove(claims.begin(), claims.end(), touch.get()), claims.end());
    }
  }
}

}  // namespace eng
