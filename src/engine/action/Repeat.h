#pragma once
// Repeat runs an action a number of times; RepeatForever until stopped.
// The action restarts from the node's state at the end of each round, and
// a frame that crosses the end of a round carries its remaining time into
// the next round.

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace eng {

class Repeat : public ActionInterval {
 public:
  static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);
  Repeat* cloneImpl() const override { return new Repeat(_action->clone(), _times); }

  RefPtr<FiniteTimeAction> _action;
  unsigned _times;
  unsigned _roundsDone = 0;
};

class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 protected:
  explicit RepeatForever(const RefPtr<FiniteTimeAction>& action) : _action(action) {}
  RepeatForever* cloneImpl() const override { return new RepeatForever(_action->clone()); }

  RefPtr<FiniteTimeAction> _action;
  double _elapsed = 0.0;
  uint64_t _roundsDone = 0;
};

}  // namespace eng
