#pragma once
// Changing a node's opacity from whatever it is when the action starts.

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace eng {

class FadeTo : public ActionInterval {
 public:
  static RefPtr<FadeTo> create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), _end(opacity) {}
  FadeTo* cloneImpl() const override { return new FadeTo(_duration, _end); }

  uint8_t _end;
  uint8_t _start = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
 public:
  static RefPtr<FadeIn> create(float duration);

 protected:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  FadeIn* cloneImpl() const override { return new FadeIn(_duration); }
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
 public:
  static RefPtr<FadeOut> create(float duration);

 protected:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  FadeOut* cloneImpl() const override { return new FadeOut(_duration); }
};

}  // namespace eng
