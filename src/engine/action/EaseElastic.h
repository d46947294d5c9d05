#pragma once
// Elastic easing: the inner action overshoots and settles like a spring.
// `period` is the length of one wobble as a fraction of the duration.
// In: the wobble is at the start; Out: at the end; InOut: at both.

#include "engine/action/ActionEase.h"

namespace eng {

class EaseElastic : public ActionEase {
 public:
  float getPeriod() const { return _period; }

 protected:
  EaseElastic(const RefPtr<ActionInterval>& inner, float period) : ActionEase(inner), _period(period) {}

  float _period;
};

class EaseElasticIn : public EaseElastic {
 public:
  static RefPtr<EaseElasticIn> create(const RefPtr<ActionInterval>& action, float period = 0.3f);
  float ease(float t) const override;

 protected:
  using EaseElastic::EaseElastic;
  EaseElasticIn* cloneImpl() const override { return new EaseElasticIn(_inner->clone(), _period); }
};

class EaseElasticOut : public EaseElastic {
 public:
  static RefPtr<EaseElasticOut> create(const RefPtr<ActionInterval>& action, float period = 0.3f);
  float ease(float t) const override;

 protected:
  using EaseElastic::EaseElastic;
  EaseElasticOut* cloneImpl() const override { return new EaseElasticOut(_inner->clone(), _period); }
};

class EaseElasticInOut : public EaseElastic {
 public:
  static RefPtr<EaseElasticInOut> create(const RefPtr<ActionInterval>& action, float period = 0.3f);
  float ease(float t) const override;

 protected:
  using EaseElastic::EaseElastic;
  EaseElasticInOut* cloneImpl() const override { return new EaseElasticInOut(_inner->clone(), _period); }
};

}  // namespace eng
