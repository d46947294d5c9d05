#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = _byTarget.find(target);
  return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  assert(action && target && "addAction needs an action and a target");
  if (!action || !target) return;
  if (action->getTarget()) {
    assert(!"an action can run on one node at a time; use clone()");
    log("ActionManager: action is already running on node \"%s\"; not started again",
        action->getTarget()->getName().c_str());
    return;
  }
  Element* element = find(target);
  if (!element) {
    _elements.push_back(std::make_unique<Element>());
    element = _elements.back().get();
    element->target = target;
    element->paused = paused;
    _byTarget[target] = element;
  }
  RefPtr<Action> keep(action);
  action->startWithTarget(target);
  // An action started in a frame counts its time from the end of that
  // frame: while a frame runs that is this one, between frames the coming one.
  element->actions.push_back({keep, _updating ? _frame + 1 : _frame + 2, false});
  ++element->live;
}

void ActionManager::removeEntry(Element& element, size_t index) {
  Entry& entry = element.actions[index];
  if (entry.removed) return;
  entry.removed = true;
  --element.live;
  RefPtr<Action> action = entry.action;
  if (action->getTarget()) action->stop();
  if (_updating) {
    _needsPurge = true;
  } else {
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (element.live == 0) {
      // The element itself leaves the list at the next frame's purge.
      element.removed = true;
      _byTarget.erase(element.target);
      _needsPurge = true;
    }
  }
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i].action.get() == action && !element->actions[i].removed) {
      removeEntry(*element, i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    if (!element->actions[i].removed && element->actions[i].action->getTag() == tag) {
      removeEntry(*element, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  // Walk backwards: outside a frame, removal erases entries.
  for (size_t i = element->actions.size(); i-- > 0;) {
    if (i < element->actions.size() && !element->actions[i].removed &&
        element->actions[i].action->getTag() == tag) {
      removeEntry(*element, i);
      if (!find(target)) return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  _byTarget.erase(target);
  element->removed = true;
  // Take the actions out first: stopping one may run code that touches the manager.
  std::vector<Entry> actions = std::move(element->actions);
  element->actions.clear();
  element->live = 0;
  _needsPurge = true;
  for (auto& entry : actions)
    if (!entry.removed && entry.action->getTarget()) entry.action->stop();
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (auto& element : _elements)
    if (!element->removed) targets.push_back(element->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (const auto& entry : element->actions)
    if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* element = find(target);
  return element && element->paused;
}

void ActionManager::update(float dt) {
  assert(!_updating && "ActionManager::update is not re-entrant");
  if (_needsPurge) purge();
  ++_frame;
  _updating = true;
  // Elements added during the frame are appended; their actions start next frame anyway.
  const size_t elementCount = _elements.size();
  for (size_t i = 0; i < elementCount; ++i) {
    Element* element = _elements[i].get();
    if (element->removed || element->paused) continue;
    // Keeps the node alive through its own step (a node may remove itself).
    // A node nobody owns yet is left alone: taking and dropping a reference
    // would destroy it.
    RefPtr<Node> keepTarget(element->target->getReferenceCount() > 0 ? element->target : nullptr);
    for (size_t j = 0; j < element->actions.size(); ++j) {
      Entry& entry = element->actions[j];
      if (entry.removed || entry.firstFrame > _frame) continue;
      RefPtr<Action> action = entry.action;  // entries may move while it runs
      action->step(dt);
      if (element->removed) break;
      if (!element->actions[j].removed && action->isDone()) removeEntry(*element, j);
      if (element->paused) break;
    }
  }
  _updating = false;
  if (_needsPurge) purge();
}

void ActionManager::purge() {
  _needsPurge = false;
  for (auto& element : _elements) {
    if (element->removed) continue;
    auto& actions = element->actions;
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Entry& e) { return e.removed; }),
                  actions.end());
    if (actions.empty()) {
      element->removed = true;
      _byTarget.erase(element->target);
    }
  }
  _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                 [](const std::unique_ptr<Element>& e) { return e->removed; }),
                  _elements.end());
}

}  // namespace eng
