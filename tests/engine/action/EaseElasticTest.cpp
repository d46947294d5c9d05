/*
 * Checks the elastic easing curves as plain functions of time, without a scene or a running
 * action. A table of points covers the three curves at their default period, and a separate test
 * passes a shorter period.
 */
#include "engine/action/EaseElastic.h"

#include <gtest/gtest.h>

#include "engine/action/DelayTime.h"

namespace eng {
namespace {

struct EaseCase {
  const char* curve;
  float t;
  float expected;
};

// The inner delay only gives the easing something to wrap; ease is called directly. The name is
// compared as a string, not as a pointer, and a name other than "in" or "out" selects the in-out
// curve.
float easeOf(const char* curve, float t) {
  RefPtr<ActionInterval> inner = DelayTime::create(1.f);
  std::string name = curve;
  if (name == "in") return EaseElasticIn::create(inner)->ease(t);
  if (name == "out") return EaseElasticOut::create(inner)->ease(t);
  return EaseElasticInOut::create(inner)->ease(t);
}

class EaseElasticTest : public testing::TestWithParam<EaseCase> {};

// With the period 0.3 these points fall where the wave's sine is exactly
// 1/2 or 1: in(0.5) = -2^-5 / 2, out(0.15) = 1 + 2^-1.5, and so on.
TEST_P(EaseElasticTest, DefaultPeriodGivesKnownValues) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(easeOf(c.curve, c.t), c.expected, 1e-5f) << c.curve << " at " << c.t;
}

// The in-out curve is the other two at half size: inout(0.25) = in(0.5) / 2 and inout(0.75) = (1 +
// out(0.5)) / 2. The ends need exact values, since the bare wave would give in(0) = -2^-10 / 2,
// about -0.0005, which is outside the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseElasticTest,
    testing::Values(EaseCase{"in", 0.f, 0.f}, EaseCase{"in", 1.f, 1.f}, EaseCase{"in", 0.5f, -0.015625f},
                    EaseCase{"in", 0.85f, -0.3535534f}, EaseCase{"out", 0.f, 0.f}, EaseCase{"out", 1.f, 1.f},
                    EaseCase{"out", 0.5f, 1.015625f}, EaseCase{"out", 0.15f, 1.3535534f},
                    EaseCase{"inout", 0.25f, -0.0078125f}, EaseCase{"inout", 0.75f, 1.0078125f},
                    EaseCase{"inout", 0.f, 0.f}, EaseCase{"inout", 1.f, 1.f}));

// At the default period the same point would give about 0.912, so the test fails if the period
// passed in is ignored.
TEST(EaseElasticPeriodTest, ShorterPeriodWobblesFaster) {
  RefPtr<ActionInterval> inner = DelayTime::create(1.f);
  // Period 0.2: out(0.25) = 1 + 2^-2.5 * sin((0.25 - 0.05) * 2pi / 0.2) = 1 + 0.
  EXPECT_NEAR(EaseElasticOut::create(inner, 0.2f)->ease(0.25f), 1.f, 1e-5f);
  EXPECT_NEAR(EaseElasticOut::create(inner, 0.2f)->getPeriod(), 0.2f, 1e-7f);
}

}  // namespace
}  // namespace eng
