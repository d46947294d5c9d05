#pragma once
// Mirrors (or un-mirrors) the target's picture at once. The target must be
// Flippable (a sprite); on other nodes it logs a line and does nothing.

#include "engine/action/ActionInstant.h"

namespace eng {

class FlipX : public ActionInstant {
 public:
  static RefPtr<FlipX> create(bool flipped) { return RefPtr<FlipX>(new FlipX(flipped)); }
  void update(float t) override;

 protected:
  explicit FlipX(bool flipped) : _flipped(flipped) {}
  FlipX* cloneImpl() const override { return new FlipX(_flipped); }

  bool _flipped;
};

}  // namespace eng
