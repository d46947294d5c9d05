#pragma once
// An action changes a node over time: it is bound to its target by
// startWithTarget(), advanced by step(dt) once per frame by the action
// manager, and ends when isDone() turns true or when it is stopped.
//
// Actions are made with a static create() and owned through RefPtr. An
// action runs on one node at a time; clone() gives a fresh copy for
// another node.

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Binds the action to `target` and takes its start values from it.
  virtual void startWithTarget(Node* target);
  // Unbinds the action; a stopped action changes nothing any more.
  virtual void stop();
  // Advances by `dt` seconds of frame time.
  virtual void step(float dt) = 0;
  // Applies the progress `t`: 0 at the start, 1 at the end. Eased actions
  // may pass values slightly outside [0, 1].
  virtual void update(float t);
  virtual bool isDone() const;

  // A copy that has not started, for running on another node.
  RefPtr<Action> clone() const { return RefPtr<Action>(cloneImpl()); }

  // The node the action works on while it runs; nullptr once stopped.
  Node* getTarget() const { return _target; }
  // The node it was last started on (kept after stop()).
  Node* getOriginalTarget() const { return _originalTarget; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;
  // Each concrete action returns a new, unowned copy of itself.
  virtual Action* cloneImpl() const = 0;

  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  int _tag = kInvalidTag;
};

}  // namespace eng
