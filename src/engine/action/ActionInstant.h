#pragma once
// An action that happens at once: its whole effect is update(1), applied
// on its first step (or when a sequence reaches it).

#include "engine/action/FiniteTimeAction.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return _done; }

 protected:
  ActionInstant() : FiniteTimeAction(0.f) {}

 private:
  bool _done = false;
};

}  // namespace eng
