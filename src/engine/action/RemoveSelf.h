#pragma once
// Removes the target from its parent, by default with cleanup (its
// actions, schedules and listeners end). Usually the last step of a
// sequence; steps after it do not run.

#include "engine/action/ActionInstant.h"

namespace eng {

class RemoveSelf : public ActionInstant {
 public:
  static RefPtr<RemoveSelf> create(bool cleanup = true) { return RefPtr<RemoveSelf>(new RemoveSelf(cleanup)); }
  void update(float t) override;

 protected:
  explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
  RemoveSelf* cloneImpl() const override { return new RemoveSelf(_cleanup); }

  bool _cleanup;
};

}  // namespace eng
