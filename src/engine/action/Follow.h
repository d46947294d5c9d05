#pragma once
// Keeps another node in view by moving the target (usually the layer that
// holds both): every frame the target is placed so the followed node sits
// at the centre of the visible area, plus `offset`. With a boundary (a
// rectangle in the target's parent space) the target stops moving where
// the view would leave the boundary. Ends when the followed node leaves
// the running scene.

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

class Follow : public Action {
 public:
  // An empty boundary (zero size) means no limit.
  static RefPtr<Follow> create(Node* followed, const Rect& boundary = Rect());
  static RefPtr<Follow> createWithOffset(Node* followed, float offsetX, float offsetY,
                                         const Rect& boundary = Rect());

  void step(float dt) override;
  bool isDone() const override;

  Node* getFollowed() const { return _followed; }

 protected:
  Follow(Node* followed, const Vec2& offset, const Rect& boundary);
  Follow* cloneImpl() const override { return new Follow(_followed, _offset, _boundary); }

  RefPtr<Node> _followed;
  Vec2 _offset;
  Rect _boundary;
};

}  // namespace eng
