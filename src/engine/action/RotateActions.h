/*
 * Declares two timed turns that differ in when the change of angle is known. Both read the node's
 * angle in startWithTarget, which must therefore come before update. Clones take only the creation
 * values, not the progress of a run.
 */
#pragma once
// Rotating a node (degrees, clockwise). RotateTo turns the short way round.

#include "engine/action/ActionInterval.h"

namespace eng {

class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  RotateTo(float duration, float degrees) : ActionInterval(duration), _end(degrees) {}
  RotateTo* cloneImpl() const override { return new RotateTo(_duration, _end); }

  float _end;
  float _start = 0.f;
  float _delta = 0.f;
};

// The change is used as given, so 720 makes two full turns.
class RotateBy : public ActionInterval {
 public:
  static RefPtr<RotateBy> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  RotateBy(float duration, float degrees) : ActionInterval(duration), _delta(degrees) {}
  RotateBy* cloneImpl() const override { return new RotateBy(_duration, _delta); }

  float _delta;
  float _start = 0.f;
};

}  // namespace eng
