#pragma once
// A finite action that spreads its change over its duration. Subclasses
// (in this module and elsewhere, such as sprite-frame animation) override
// update(t) and, to read start values, startWithTarget().
//
// Time: step(dt) adds dt to the elapsed time and calls update() with the
// fraction done. The first step after startWithTarget() already carries
// time; the action manager does not step an action in the frame that
// started it.

#include "engine/action/FiniteTimeAction.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

  // Seconds run since startWithTarget() (when driven by step()).
  float getElapsed() const { return static_cast<float>(_elapsed); }

  RefPtr<ActionInterval> clone() const {
    return RefPtr<ActionInterval>(static_cast<ActionInterval*>(cloneImpl()));
  }

  // Frame times arrive as floats; an action due to end within this many
  // seconds of a frame's end ends in that frame.
  static constexpr double kTimeTolerance = 1e-6;

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  double _elapsed = 0.0;
  bool _stepped = false;
};

}  // namespace eng
