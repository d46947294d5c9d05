#pragma once
// An action with a known length in seconds (0 for instant actions); the
// building block of sequences, spawns and repeats.

#include "engine/action/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float seconds) { _duration = seconds > 0.f ? seconds : 0.f; }

  RefPtr<FiniteTimeAction> clone() const {
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(cloneImpl()));
  }

 protected:
  explicit FiniteTimeAction(float duration) { setDuration(duration); }

  float _duration = 0.f;
};

}  // namespace eng
