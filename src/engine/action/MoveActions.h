#pragma once
// Moving a node's position. Moves add up: two moves running together on
// one node (or a move while code sets the position) combine instead of
// fighting, because each applies only its own change since the last frame.

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
 public:
  static RefPtr<MoveBy> create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}
  MoveBy* cloneImpl() const override { return new MoveBy(_duration, _delta); }

  Vec2 _delta;
  Vec2 _start;
  Vec2 _previous;
};

class MoveTo : public MoveBy {
 public:
  static RefPtr<MoveTo> create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 protected:
  MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2{}), _end(position) {}
  MoveTo* cloneImpl() const override { return new MoveTo(_duration, _end); }

  Vec2 _end;
};

}  // namespace eng
