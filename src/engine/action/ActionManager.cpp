#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// --- Element

void ActionManager::Element::append(Entry entry) {
  if (size == 0)
    first = std::move(entry);
  else
    more.push_back(std::move(entry));
  ++size;
}

void ActionManager::Element::eraseAt(size_t i) {
  if (i == 0) {
    if (more.empty()) {
      first = Entry();
    } else {
      first = std::move(more.front());
      more.erase(more.begin());
    }
  } else {
    more.erase(more.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
  --size;
}

void ActionManager::Element::eraseRemoved() {
  for (size_t i = size; i-- > 0;)
    if (at(i).removed) eraseAt(i);
  dirty = false;
}

void ActionManager::Element::clear() {
  first = Entry();
  more.clear();
  size = 0;
  live = 0;
  dirty = false;
}

// --- lookup

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) {
  auto it = _index.find(target);
  return it == _index.end() ? nullptr : &_elements[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = _index.find(target);
  return it == _index.end() ? nullptr : &_elements[it->second];
}

// --- adding and removing

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  assert(action && target && "addAction needs an action and a target");
  if (!action || !target) return;
  if (action->getTarget()) {
    assert(!"an action can run on one node at a time; use clone()");
    log("ActionManager: action is already running on node \"%s\"; not started again",
        action->getTarget()->getName().c_str());
    return;
  }
  RefPtr<Action> keep(action);
  action->startWithTarget(target);
  Element* element = find(target);
  if (!element) {
    _index[target] = _elements.size();
    element = &_elements.emplace_back();
    element->target = target;
    element->paused = paused;
  }
  // An action started in a frame counts its time from the end of that
  // frame: while a frame runs that is this one, between frames the coming one.
  element->append({std::move(keep), _updating ? _frame + 1 : _frame + 2, false});
  ++element->live;
}

void ActionManager::releaseSlot(Element& element) {
  _index.erase(element.target);
  element.target = nullptr;
  ++_freeSlots;
  if (_updating) {
    // Entries may be in the middle of a step; they go at the purge.
    _dirty.push_back(static_cast<size_t>(&element - _elements.data()));
  } else {
    element.clear();
  }
}

void ActionManager::removeEntry(Element& element, size_t index) {
  Entry& entry = element.at(index);
  if (entry.removed) return;
  entry.removed = true;
  --element.live;
  Action* action = entry.action.get();
  RefPtr<Action> keep(action);
  if (_updating) {
    if (!element.dirty) {
      element.dirty = true;
      _dirty.push_back(static_cast<size_t>(&element - _elements.data()));
    }
  } else {
    element.eraseAt(index);
  }
  if (element.live == 0) releaseSlot(element);
  if (action->getTarget()) action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  for (size_t i = 0; i < element->size; ++i) {
    if (element->at(i).action.get() == action && !element->at(i).removed) {
      removeEntry(*element, i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->size; ++i) {
    const Entry& entry = element->at(i);
    if (!entry.removed && entry.action->getTag() == tag) {
      removeEntry(*element, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  // Backwards: outside a frame, removal erases entries.
  for (size_t i = element->size; i-- > 0;) {
    const Entry& entry = element->at(i);
    if (!entry.removed && entry.action->getTag() == tag) {
      removeEntry(*element, i);
      if (!element->target) return;  // that was the last one
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  // Stop the actions only once the list is settled: stopping runs code.
  std::vector<RefPtr<Action>> stopping;
  stopping.reserve(element->live);
  for (size_t i = 0; i < element->size; ++i) {
    Entry& entry = element->at(i);
    if (entry.removed) continue;
    entry.removed = true;
    stopping.push_back(entry.action);
  }
  element->live = 0;
  element->dirty = true;
  releaseSlot(*element);
  for (auto& action : stopping)
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (const auto& element : _elements)
    if (element.target) targets.push_back(element.target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
  if (!_updating) purge();
}

// --- queries

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (!element) return nullptr;
  for (size_t i = 0; i < element->size; ++i) {
    const Entry& entry = element->at(i);
    if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Element* element = find(target);
  return element && element->paused;
}

// --- the frame

void ActionManager::update(float dt) {
  assert(!_updating && "ActionManager::update is not re-entrant");
  ++_frame;
  _updating = true;
  // Elements added during the frame are appended; their actions start next
  // frame anyway. `_elements` may grow while actions run, so elements are
  // reached by index again after every step.
  const size_t count = _elements.size();
  for (size_t i = 0; i < count; ++i) {
    Node* target = _elements[i].target;
    if (!target || _elements[i].paused) continue;
    // Keeps the node alive through its own step (a node may remove itself).
    // A node nobody owns yet is left alone: taking and dropping a reference
    // would destroy it.
    RefPtr<Node> keepTarget(target->getReferenceCount() > 0 ? target : nullptr);
    for (size_t j = 0; j < _elements[i].size; ++j) {
      Entry& entry = _elements[i].at(j);
      if (entry.removed || entry.firstFrame > _frame) continue;
      // Entries are not destroyed during a frame, so the action outlives its step.
      Action* action = entry.action.get();
      action->step(dt);
      Element& element = _elements[i];
      if (element.target != target) break;  // the node's actions were all removed
      if (!element.at(j).removed && action->isDone()) removeEntry(element, j);
      if (!element.target || element.paused) break;
    }
  }
  _updating = false;
  purge();
}

void ActionManager::purge() {
  for (size_t index : _dirty) {
    Element& element = _elements[index];
    if (!element.target)
      element.clear();
    else if (element.dirty)
      element.eraseRemoved();
  }
  _dirty.clear();
  // Free slots are dropped once they are a good share of the list, which
  // keeps a frame's walk short without renumbering on every removal.
  if (_freeSlots < 32 || _freeSlots * 2 < _elements.size()) return;
  _elements.erase(std::remove_if(_elements.begin(), _elements.end(), [](const Element& e) { return !e.target; }),
                  _elements.end());
  _freeSlots = 0;
  _index.clear();
  for (size_t i = 0; i < _elements.size(); ++i) _index[_elements[i].target] = i;
}

}  // namespace eng
