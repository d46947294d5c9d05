#pragma once
// Runs another interval action on a reshaped clock: update(t) hands the
// inner action ease(t) instead of t. Subclass and override ease().

#include "engine/action/ActionInterval.h"

namespace eng {

class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // The reshaped progress for `t` in [0, 1].
  virtual float ease(float t) const = 0;
  ActionInterval* getInnerAction() const { return _inner; }

 protected:
  explicit ActionEase(const RefPtr<ActionInterval>& inner);

  RefPtr<ActionInterval> _inner;
};

}  // namespace eng
