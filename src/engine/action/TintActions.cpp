/*
 * Blends a node's colour channel by channel. Each update works from the colour saved at the start,
 * not from the last frame's, so rounding does not add up over a run.
 */
#include "engine/action/TintActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Rounds, then clamps before narrowing to 8 bits: 200 with a change of 100 gives 255 at t = 1,
// where a plain cast would wrap to 44. The bounds are long to match what lround returns.
uint8_t channel(float from, float change, float t) {
  return static_cast<uint8_t>(std::clamp(std::lround(from + change * t), 0L, 255L));
}
}  // namespace

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return RefPtr<TintTo>(new TintTo(duration, Color3B{r, g, b}));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getColor();
}

void TintTo::update(float t) {
  if (!_target) return;
  _target->setColor({channel(_start.r, float(_end.r) - float(_start.r), t),
                     channel(_start.g, float(_end.g) - float(_start.g), t),
                     channel(_start.b, float(_end.b) - float(_start.b), t)});
}

RefPtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return RefPtr<TintBy>(new TintBy(duration, dr, dg, db));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getColor();
}

void TintBy::update(float t) {
  if (!_target) return;
  _target->setColor({channel(_start.r, _dr, t), channel(_start.g, _dg, t), channel(_start.b, _db, t)});
}

}  // namespace eng
