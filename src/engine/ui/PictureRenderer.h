#pragma once
// Draws one picture inside a widget's content box: centred, or stretched
// to the box, with the widget's displayed colour and opacity and its global
// z-order. Widgets keep their pictures here rather than as child nodes, so
// that their children are only what the game and the document add.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Node.h"

namespace eng::ui {

class PictureRenderer {
 public:
  PictureRenderer();
  void setFrame(const RefPtr<SpriteFrame>& frame) { _sprite->setSpriteFrame(frame); }
  SpriteFrame* getFrame() const { return _sprite->getSpriteFrame(); }
  bool hasPicture() const { return getFrame() != nullptr; }
  // The picture's own (untrimmed) size; zero without a picture.
  Size getPictureSize() const;

  struct Placement {
    Size box;                 // the widget's content size
    bool stretch = false;     // fill the box instead of centring at natural size
    float zoom = 1.f;         // scales the picture around the box centre
    float visibleFraction = 1.f;  // 0..1 of the picture shown (loading bars)
    bool fromRight = false;   // the shown fraction starts at the right edge
  };
  // Adds the picture to `queue` with the look of `owner`.
  void draw(DrawQueue& queue, const AffineTransform& ownerToWorld, const Node& owner,
            const Placement& placement) const;

 private:
  // Not in any tree: only its quad building is used.
  RefPtr<Sprite> _sprite;
};

}  // namespace eng::ui
