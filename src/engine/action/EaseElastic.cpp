/*
 * Computes elastic progress curves: create() returns null for a missing action and replaces an
 * unusable period, then ease() bends t through the shared wave(). The ends 0 and 1 pass through
 * unchanged, so the inner action starts and finishes exactly, though values between may leave that
 * range.
 */
#include "engine/action/EaseElastic.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A sine of `period` whose amplitude is 2^(10 * decay); shifted by a
// quarter period so that it passes through 1 where the curve must meet it.
double wave(double x, double decay, double period) {
  // Callers keep decay between -1 and 0, so the amplitude stays at or below 1; at x = 0 the sine
  // is -1.
  return std::pow(2.0, 10.0 * decay) * std::sin((x - period / 4.0) * kTwoPi / period);
}

float validPeriod(float period, const char* who) {
  // NaN fails this test too and gets the default.
  if (period > 0.f) return period;
  log("%s: period %g is not positive, using 0.3", who, static_cast<double>(period));
  return 0.3f;
}

bool validInner(ActionInterval* action, const char* who) {
  if (action) return true;
  log("%s: no action to ease", who);
  return false;
}

}  // namespace

RefPtr<EaseElasticIn> EaseElasticIn::create(const RefPtr<ActionInterval>& action, float period) {
  if (!validInner(action, "EaseElasticIn")) return nullptr;
  return RefPtr<EaseElasticIn>(new EaseElasticIn(action, validPeriod(period, "EaseElasticIn")));
}

float EaseElasticIn::ease(float t) const {
  if (t <= 0.f || t >= 1.f) return t;
  // x runs from -1 towards 0, where wave() nears -1 and the negation gives 1.
  double x = static_cast<double>(t) - 1.0;
  return static_cast<float>(-wave(x, x, _period));
}

RefPtr<EaseElasticOut> EaseElasticOut::create(const RefPtr<ActionInterval>& action, float period) {
  if (!validInner(action, "EaseElasticOut")) return nullptr;
  return RefPtr<EaseElasticOut>(new EaseElasticOut(action, validPeriod(period, "EaseElasticOut")));
}

float EaseElasticOut::ease(float t) const {
  if (t <= 0.f || t >= 1.f) return t;
  double x = t;
  // Near t = 0 wave() is about -1 and cancels the 1; as the swing dies away the result settles at
  // 1.
  return static_cast<float>(wave(x, -x, _period) + 1.0);
}

RefPtr<EaseElasticInOut> EaseElasticInOut::create(const RefPtr<ActionInterval>& action, float period) {
  if (!validInner(action, "EaseElasticInOut")) return nullptr;
  return RefPtr<EaseElasticInOut>(new EaseElasticInOut(action, validPeriod(period, "EaseElasticInOut")));
}

float EaseElasticInOut::ease(float t) const {
  if (t <= 0.f || t >= 1.f) return t;
  // Each half of the time gets its own branch; at t = 0.5, x is 0 and the second gives 0.5 * -1 +
  // 1 = 0.5, where the halves meet.
  double x = 2.0 * t - 1.0;
  if (x < 0.0) return static_cast<float>(-0.5 * wave(x, x, _period));
  return static_cast<float>(0.5 * wave(x, -x, _period) + 1.0);
}

}  // namespace eng
