/*
 * Declares two timed scalings that share one update. ScaleBy derives from ScaleTo and replaces the
 * end scale at each start, so the same action can run again from a new scale.
 */
#pragma once
// Scaling a node: ScaleTo reaches the given scale, ScaleBy multiplies the
// scale it starts from.

#include "engine/action/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), _endX(sx), _endY(sy) {}
  ScaleTo* cloneImpl() const override { return new ScaleTo(_duration, _endX, _endY); }

  float _endX, _endY;
  float _startX = 1.f, _startY = 1.f;
};

class ScaleBy : public ScaleTo {
 public:
  static RefPtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
  static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;

 protected:
  // The factors passed to ScaleTo only fill the end values until startWithTarget computes the real
  // ones.
  ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), _factorX(fx), _factorY(fy) {}
  // Copies the factors, because _endX and _endY hold a computed scale once the action has started.
  ScaleBy* cloneImpl() const override { return new ScaleBy(_duration, _factorX, _factorY); }

  float _factorX, _factorY;
};

}  // namespace eng
