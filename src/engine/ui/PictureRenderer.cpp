/*
 * Turns one sprite frame into a textured quad with the look of its owner. The frame's size gives a
 * transform that fits the picture into the box, the sprite builds the corners from it, and these
 * are cut down to the visible fraction before the quad is queued. Nothing is queued without a
 * picture or when nothing of it would show.
 */
#include "engine/ui/PictureRenderer.h"

namespace eng::ui {

PictureRenderer::PictureRenderer() : _sprite(Sprite::create()) {}

Size PictureRenderer::getPictureSize() const {
  SpriteFrame* frame = getFrame();
  return frame ? frame->getOriginalSize() : Size{};
}

void PictureRenderer::draw(DrawQueue& queue, const AffineTransform& ownerToWorld, const Node& owner,
                           const Placement& placement) const {
  SpriteFrame* frame = getFrame();
  if (!frame || owner.getDisplayedOpacity() == 0 || placement.visibleFraction <= 0.f) return;
  Size picture = frame->getOriginalSize();
  if (picture.width <= 0.f || picture.height <= 0.f) return;

  // Picture space -> the owner's content box.
  AffineTransform place;
  if (placement.stretch)
    place = AffineTransform::scaling(placement.box.width / picture.width, placement.box.height / picture.height);
  else
    place = AffineTransform::translation((placement.box.width - picture.width) * 0.5f,
                                         (placement.box.height - picture.height) * 0.5f);
  if (placement.zoom != 1.f) {
    Vec2 c{placement.box.width * 0.5f, placement.box.height * 0.5f};
    // Moves the box centre to the origin, scales, and moves it back; scaling alone would push the
    // picture away from the centre.
    place = place.then(AffineTransform::translation(-c.x, -c.y))
                .then(AffineTransform::scaling(placement.zoom, placement.zoom))
                .then(AffineTransform::translation(c.x, c.y));
  }

  _sprite->updateDisplayedOpacity(owner.getDisplayedOpacity());
  _sprite->updateDisplayedColor(owner.getDisplayedColor());
  Vertex quad[4];
  if (!_sprite->buildQuad(place.then(ownerToWorld), quad)) return;

  float f = std::min(placement.visibleFraction, 1.f);
  if (f < 1.f) {
    auto lerp = [f](const Vertex& from, const Vertex& to) {
      Vertex v = from;
      // Position and texture coordinates move by the same fraction, so the picture is cut off and
      // not squeezed.
      v.position = Vec2::lerp(from.position, to.position, f);
      v.uv = Vec2::lerp(from.uv, to.uv, f);
      return v;
    };
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
    if (placement.fromRight) {
      quad[0] = lerp(quad[1], quad[0]);
      quad[3] = lerp(quad[2], quad[3]);
    } else {
      // For a quad from x = 0 to 200 and f = 0.25, the right corners move to 50; with fromRight
      // the left corners move to 150.
      quad[1] = lerp(quad[0], quad[1]);
      quad[2] = lerp(quad[3], quad[2]);
    }
  }
  queue.addQuad(frame->getTexture(), quad, BlendMode::Normal, owner.getGlobalZOrder());
}

}  // namespace eng::ui
