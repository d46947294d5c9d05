/*
 * Makes flat colour rectangles that draw as one quad without a texture.
 */
#include "engine/render/LayerColor.h"

#include "engine/scene/DrawQueue.h"
#include "engine/scene/View.h"

namespace eng {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
  // The visible size is read once, at creation.
  Size visible = view().visibleSize;
  return create(color, visible.width, visible.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  RefPtr<LayerColor> layer = makeRef<LayerColor>();
  layer->setContentSize({width, height});
  layer->setColor({color.r, color.g, color.b});
  // The colour's alpha becomes the node's opacity, so draw() takes alpha from _displayedOpacity.
  layer->setOpacity(color.a);
  return layer;
}

void LayerColor::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  if (_displayedOpacity == 0) return;
  Color4B c{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
  float w = _contentSize.width, h = _contentSize.height;
  // Corners run bottom-left, bottom-right, top-right, top-left, as in Sprite; the null texture
  // leaves the vertex colour alone to fill the quad.
  const Vertex quad[4] = {{nodeToWorld.apply(Vec2{0, 0}), {0, 1}, c},
                          {nodeToWorld.apply(Vec2{w, 0}), {1, 1}, c},
                          {nodeToWorld.apply(Vec2{w, h}), {1, 0}, c},
                          {nodeToWorld.apply(Vec2{0, h}), {0, 0}, c}};
  queue.addQuad(nullptr, quad, BlendMode::Normal, _globalZOrder);
}

}  // namespace eng
