#pragma once
// Runs every node's actions once per frame (the director's scheduler calls
// update() before any other per-frame work).
//
// Actions belong to their node: they are kept in the order they were run,
// paused and resumed with it, and removed when it is cleaned up or
// destroyed. The manager does not own nodes; while it steps a node's
// actions it holds a reference, so a node that removes itself mid-step is
// destroyed only after its step.
//
// An action run in a frame first advances in the next frame. Running,
// stopping and removing actions from inside an action's step is safe.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target`. `paused` applies when the target has no
  // actions yet; otherwise the target's current state holds.
  void addAction(Action* action, Node* target, bool paused);

  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Entry {
    RefPtr<Action> action;
    uint64_t firstFrame = 0;
    bool removed = false;
  };
  struct Element {
    Node* target = nullptr;
    std::vector<Entry> actions;
    size_t live = 0;  // entries not removed
    bool paused = false;
    bool removed = false;
  };

  Element* find(const Node* target) const;
  void removeEntry(Element& element, size_t index);
  void purge();

  std::vector<std::unique_ptr<Element>> _elements;  // in order of first action
  std::unordered_map<const Node*, Element*> _byTarget;
  uint64_t _frame = 0;
  bool _updating = false;
  bool _needsPurge = false;
};

}  // namespace eng
