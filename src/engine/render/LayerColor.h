#pragma once
// A layer filled with one flat colour (backgrounds, the dimming behind a
// popup). The colour and opacity are the node's own, so fades and tints
// act on it like on a sprite.

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace eng {

class LayerColor : public Layer {
 public:
  // Covers the visible size.
  static RefPtr<LayerColor> create(Color4B color);
  static RefPtr<LayerColor> create(Color4B color, float width, float height);

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;
};

}  // namespace eng
