/*
 * Shows one sprite frame as a textured quad. The factories and setters all end in _frame, and the
 * texture is reached only through it, so a sprite without a frame draws nothing. Drawing works out
 * corners, texture coordinates and colour afresh from the frame, the flips and the displayed
 * colour, then queues them with the node's transform.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>(new Sprite()); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
  RefPtr<Sprite> sprite = create();
  sprite->setTexture(file);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(frameName);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const RefPtr<SpriteFrame>& frame) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
  RefPtr<Sprite> sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  RefPtr<Sprite> sprite = create();
  sprite->setSpriteFrame(SpriteFrame::create(texture, rect));
  return sprite;
}

Sprite::Sprite() { _anchorPoint = {0.5f, 0.5f}; }

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

void Sprite::setTexture(Texture* texture) {
  // Clearing the texture drops the frame but leaves the content size as it was.
  if (!texture) {
    _frame = nullptr;
    return;
  }
  setSpriteFrame(SpriteFrame::create(texture));
}

Texture* Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect) {
  // Needs a texture already set; otherwise the call changes nothing. The rectangle is in texture
  // pixels.
  if (Texture* texture = getTexture()) setSpriteFrame(SpriteFrame::create(texture, rect));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// The content size becomes the untrimmed size, so trimming does not alter the sprite's layout. A
// null frame clears the picture and keeps the old size.
void Sprite::setSpriteFrame(const RefPtr<SpriteFrame>& frame) {
  _frame = frame;
  if (frame) setContentSize(frame->getOriginalSize());
}

bool Sprite::buildLocalQuad(LocalQuad& quad) const {
  if (!_frame) return false;
  const Texture* texture = _frame->getTexture();
  float texW = static_cast<float>(texture->getPixelsWide());
  float texH = static_cast<float>(texture->getPixelsHigh());
  const Rect& r = _frame->getRect();
  Size original = _frame->getOriginalSize();

  // Where the trimmed picture sits inside the content box; mirroring
  // mirrors that place too, so the whole picture turns about its centre.
  Vec2 offset = _frame->getOffset();
  if (_flippedX) offset.x = -offset.x;
  if (_flippedY) offset.y = -offset.y;
  // Example: an original width of 100, a trimmed width of 60 and an offset of 5 give left 25 and
  // right 85. Flipped in x, the offset is -5 and the span is 15 to 75, its mirror image about 50.
  float left = (original.width - r.size.width) * 0.5f + offset.x;
  float bottom = (original.height - r.size.height) * 0.5f + offset.y;
  float right = left + r.size.width;
  float top = bottom + r.size.height;

  // Texture coordinates of the picture's corners as shown: bottom-left,
  // bottom-right, top-right, top-left.
  Vec2* uv = quad.uvs;
  // Texture v grows downwards while node y grows upwards, so in the unrotated case the bottom
  // corners take the larger v.
  float u0 = r.origin.x / texW, v0 = r.origin.y / texH;
  // A rotated frame's rectangle keeps its upright size, so width and height trade places in the
  // texture: a 60 by 40 picture covers 40 across and 60 down.
  if (_frame->isRotated()) {
    // Stored turned clockwise: the shown top edge runs down the stored
    // right edge.
    float u1 = (r.origin.x + r.size.height) / texW, v1 = (r.origin.y + r.size.width) / texH;
    uv[0] = {u0, v0};
    uv[1] = {u0, v1};
    uv[2] = {u1, v1};
    uv[3] = {u1, v0};
  } else {
    float u1 = (r.origin.x + r.size.width) / texW, v1 = (r.origin.y + r.size.height) / texH;
    uv[0] = {u0, v1};
    uv[1] = {u1, v1};
    uv[2] = {u1, v0};
    uv[3] = {u0, v0};
  }
  // The coordinates are listed by shown corner, so the same swaps mirror rotated and unrotated
  // frames alike.
  if (_flippedX) {
    std::swap(uv[0], uv[1]);
    std::swap(uv[2], uv[3]);
  }
  if (_flippedY) {
    std::swap(uv[0], uv[3]);
    std::swap(uv[1], uv[2]);
  }

  quad.color = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
  quad.corners[0] = {left, bottom};
  quad.corners[1] = {right, bottom};
  quad.corners[2] = {right, top};
  quad.corners[3] = {left, top};
  return true;
}

// Gives corners already moved to world space. Unlike draw(), it does not test opacity, so a fully
// transparent sprite still yields a quad; without a frame, `quad` is left untouched.
bool Sprite::buildQuad(const AffineTransform& nodeToWorld, Vertex quad[4]) const {
  LocalQuad local;
  if (!buildLocalQuad(local)) return false;
  for (int i = 0; i < 4; ++i) quad[i] = Vertex{nodeToWorld.apply(local.corners[i]), local.uvs[i], local.color};
  return true;
}

void Sprite::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  LocalQuad local;
  // Opacity is tested first, which spares invisible sprites the work of building a quad.
  if (_displayedOpacity == 0 || !buildLocalQuad(local)) return;
  queue.addTransformedQuad(_frame->getTexture(), nodeToWorld, local.corners, local.uvs, local.color, _blendMode,
                           _globalZOrder);
}

}  // namespace eng
