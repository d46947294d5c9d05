#pragma once
// Plays an Animation on a sprite: over loops x the animation's duration,
// the sprite shows each frame in turn. On a node that is not a sprite it
// logs one line and changes nothing.

#include "engine/action/ActionInterval.h"
#include "engine/render/Animation.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
 public:
  // nullptr animation: an action of no length that does nothing.
  static RefPtr<Animate> create(const RefPtr<Animation>& animation);

  Animation* getAnimation() const { return _animation; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 protected:
  explicit Animate(const RefPtr<Animation>& animation);
  Animate* cloneImpl() const override { return new Animate(_animation); }

  // The frame shown at `fraction` (0 to 1) of one pass.
  int frameIndexAt(float fraction) const;

  RefPtr<Animation> _animation;
  Sprite* _sprite = nullptr;
  RefPtr<SpriteFrame> _originalFrame;
  int _shownIndex = -1;
};

}  // namespace eng
