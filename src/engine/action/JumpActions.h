#pragma once
// Moves in `jumps` parabolic hops of `height` while travelling by `delta`
// (JumpBy) or to a position (JumpTo). Like moves, jumps add up.

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace eng {

class JumpBy : public ActionInterval {
 public:
  static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy(float duration, const Vec2& delta, float height, int jumps)
      : ActionInterval(duration), _delta(delta), _height(height), _jumps(jumps) {}
  JumpBy* cloneImpl() const override { return new JumpBy(_duration, _delta, _height, _jumps); }

  Vec2 _delta;
  float _height;
  int _jumps;
  Vec2 _start;
  Vec2 _previous;
};

class JumpTo : public JumpBy {
 public:
  static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;

 protected:
  JumpTo(float duration, const Vec2& position, float height, int jumps)
      : JumpBy(duration, Vec2{}, height, jumps), _end(position) {}
  JumpTo* cloneImpl() const override { return new JumpTo(_duration, _end, _height, _jumps); }

  Vec2 _end;
};

}  // namespace eng
