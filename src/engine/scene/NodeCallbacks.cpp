// A node's actions, schedules and listeners: they live in the director's
// action manager, scheduler and event dispatcher, keyed by the node.
#include <cassert>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
// Looked up through the director on each call, so no node stores a pointer to a manager.
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// Keeps the node alive through its own callback, so a node that removes
// itself from inside it is destroyed only afterwards. A node nobody owns
// yet is left alone: taking and dropping a reference would destroy it.
Scheduler::Callback keepingAlive(Node* node, Node::ScheduleCallback callback) {
  // The lambda holds a plain pointer, so it must not outlive the node; cleanupCallbacks() in the
  // destructor unschedules it. The reference count is read at each call, since the node may gain
  // an owner after scheduling.
  return [node, callback = std::move(callback)](float dt) {
    RefPtr<Node> keep(node->getReferenceCount() > 0 ? node : nullptr);
    callback(dt);
  };
}
}  // namespace

Action* Node::runAction(const RefPtr<Action>& action) {
  assert(action && "runAction needs an action");
  if (!action) return nullptr;
  // On a node that is not running the action is added paused, and resume() in onEnter() starts it.
  actions().addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The paused argument counts only when the scheduler has no record of this node yet; otherwise
  // the record's own state applies. A second call replaces the earlier update entry, priority
  // included.
  scheduler().scheduleUpdate(this, priority, !_running, keepingAlive(this, [this](float dt) { update(dt); }));
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(ScheduleCallback callback, const std::string& key) {
  schedule(std::move(callback), 0.f, kRepeatForever, 0.f, key);
}

// With no delay the first call comes after one full interval: 0.5 gives calls at 0.5, 1.0 and so
// on.
void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // A key names one timer per node, so scheduling under a key in use replaces the old timer and
  // restarts its clock.
  scheduler().schedule(keepingAlive(this, std::move(callback)), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
  // Interval 0 with repeat 0 means one call, in the first frame that reaches the delay. With a
  // delay of 0.25 and frames of 0.1 it fires in the third counted frame and receives 0.3.
  schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

// Paused timers are skipped, so their elapsed time stands still and they continue from there after
// resume().
void Node::pause() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  dispatcher().resumeEventListenersForTarget(this);
}

void Node::setVisible(bool visible) {
  // Only the change from visible to hidden cancels touches; hiding a hidden node again does
  // nothing. The flag is stored before the dispatcher is called, so code run by the cancel already
  // finds the node hidden.
  const bool hiding = _visible && !visible;
  _visible = visible;
  if (hiding) dispatcher().cancelTouchesBelow(this);
}

// The managers know the node by its address, so the destructor relies on this to leave no entry
// pointing at freed memory.
void Node::cleanupCallbacks() {
  actions().removeAllActionsFromTarget(this);
  scheduler().unscheduleAllForTarget(this);
  dispatcher().removeEventListenersForTarget(this);
}

}  // namespace eng
