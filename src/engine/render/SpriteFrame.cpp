/*
 * Funnels three ways of making a frame into one constructor; without a texture the result is a
 * null frame.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture) {
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return create(texture, Rect{0, 0, size.width, size.height});
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect) {
  Def def;
  def.rect = rect;
  return create(texture, def);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Def& def) {
  if (!texture) return nullptr;
  return RefPtr<SpriteFrame>(new SpriteFrame(texture, def));
}

SpriteFrame::SpriteFrame(Texture* texture, const Def& def) : _texture(texture), _def(def) {
  // One side at zero or below replaces both: 0x40 with a 32x20 rect becomes 32x20.
  if (_def.originalSize.width <= 0.f || _def.originalSize.height <= 0.f) _def.originalSize = _def.rect.size;
}

}  // namespace eng
