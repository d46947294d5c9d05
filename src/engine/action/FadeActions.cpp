/*
 * Interpolates opacity linearly from the value read at the start; FadeIn and FadeOut only fix the
 * end value.
 */
#include "engine/action/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!_target) return;
  float value = static_cast<float>(_start) + (static_cast<float>(_end) - static_cast<float>(_start)) * t;
  // Clamped before the cast because eased progress can overshoot: fading 0 to 255 at t = 1.2 gives
  // 306, which would wrap to 50.
  _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

}  // namespace eng
