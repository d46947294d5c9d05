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
    uint64_t firstFrame = 0;  // the first frame that steps it
    bool removed = false;
  };
  // A node's actions in the order they were run. The first one is stored
  // inline: most nodes run one action at a time, and a frame then reads one
  // contiguous element per node.
  struct Element {
    Node* target = nullptr;  // nullptr: a free slot, dropped at the next compaction
    bool paused = false;
    bool dirty = false;      // holds removed entries still to erase
    uint32_t live = 0;       // entries not removed
    uint32_t size = 0;       // entries, removed ones included
    Entry first;
    std::vector<Entry> more;

    Entry& at(size_t i) { return i == 0 ? first : more[i - 1]; }
    const Entry& at(size_t i) const { return i == 0 ? first : more[i - 1]; }
    void append(Entry entry);
    void eraseAt(size_t i);
    void eraseRemoved();
    void clear();
  };

  Element* find(const Node* target);
  const Element* find(const Node* target) const;
  void removeEntry(Element& element, size_t index);
  void releaseSlot(Element& element);
  void purge();

  std::vector<Element> _elements;  // in order of each node's first action
  std::unordered_map<const Node*, size_t> _index;
  std::vector<size_t> _dirty;      // elements changed during the frame
  size_t _freeSlots = 0;
  uint64_t _frame = 0;
  bool _updating = false;
};

}  // namespace eng
