#pragma once
// Waits; used between the steps of a sequence.

#include "engine/action/ActionInterval.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

 protected:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  DelayTime* cloneImpl() const override { return new DelayTime(_duration); }
};

}  // namespace eng
