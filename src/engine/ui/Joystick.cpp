/*
 * Turns a touch into a pull and draws a base with a knob over it. The touch handlers call follow()
 * while held and rest() at the end, both ahead of the Widget handlers, so code reached from those
 * sees current values. The offset is unclamped and in the parent's space, while the knob position
 * is in the joystick's own space and limited by the knob range.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/ui/ImageApply.h"

namespace eng::ui {

RefPtr<Joystick> Joystick::create() { return RefPtr<Joystick>(new Joystick()); }

RefPtr<Joystick> Joystick::create(const ImageReference& base, const ImageReference& knob) {
  RefPtr<Joystick> stick = create();
  stick->loadBase(base);
  stick->loadKnob(knob);
  return stick;
}

Joystick::Joystick() : _base(Sprite::create()), _knob(Sprite::create()) {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
}

void Joystick::loadBase(const ImageReference& image) {
  _base->setSpriteFrame(resolveImage(image));
  SpriteFrame* frame = _base->getSpriteFrame();
  // Without a frame the size becomes zero, and a knob that is not held moves to the new centre
  // through the override below.
  setContentSize(frame ? frame->getOriginalSize() : Size{});
}

void Joystick::loadKnob(const ImageReference& image) { _knob->setSpriteFrame(resolveImage(image)); }

void Joystick::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // During a hold the knob stays where the finger put it; the next follow() places it from the new
  // centre.
  if (!_held) _knobPosition = centre();
}

float Joystick::getKnobRange() const { return _knobRange < 0.f ? getContentSize().width * 0.5f : _knobRange; }

// The length test avoids normalizing a zero vector.
Vec2 Joystick::getDirection() const { return _offset.lengthSquared() > 0.f ? _offset.normalized() : Vec2{}; }

float Joystick::getStrength() const { return _strength; }

void Joystick::follow(const Vec2& worldPoint) {
  Vec2 fromCentre = convertToNodeSpace(worldPoint) - centre();
  float reach = fromCentre.length();
  float range = getKnobRange();
  // Full strength at the knob range; a base without size has no range to
  // measure against, so any pull is a full one.
  float fullAt = range > 0.f ? range : getContentSize().width * 0.5f;
  // With a range of 50, a reach of 25 gives 0.5 and a reach of 80 is capped at 1. With range 0 on
  // a base 100 wide, fullAt is also 50, though the knob itself is not limited.
  _strength = fullAt > 0.f ? std::min(reach / fullAt, 1.f) : (reach > 0.f ? 1.f : 0.f);
  // Scaling both axes keeps the direction: a pull of (60, 80) has reach 100, so with range 50 the
  // knob sits at (30, 40).
  if (range > 0.f && reach > range) fromCentre = fromCentre * (range / reach);
  _knobPosition = centre() + fromCentre;

  Node* parent = getParent();
  Vec2 centreWorld = convertToWorldSpace(centre());
  // Subtracting two converted points cancels the parent's translation, leaving only the distance
  // in its units.
  _offset = parent ? parent->convertToNodeSpace(worldPoint) - parent->convertToNodeSpace(centreWorld)
                   : worldPoint - centreWorld;
}

void Joystick::rest() {
  _held = false;
  _offset = {};
  _strength = 0.f;
  _knobPosition = centre();
}

bool Joystick::onTouchBegan(const Vec2& worldPoint) {
  if (!isTouchable() || !hitTest(worldPoint)) return false;
  _held = true;
  follow(worldPoint);
  // The pull is set before this call so that a listener sees it; a refusal has to undo it.
  if (!Widget::onTouchBegan(worldPoint)) {
    rest();
    return false;
  }
  return true;
}

void Joystick::onTouchMoved(const Vec2& worldPoint) {
  // The check keeps a move that comes after rest() from setting a pull again.
  if (_held) follow(worldPoint);
  Widget::onTouchMoved(worldPoint);
}

void Joystick::onTouchEnded(const Vec2& worldPoint) {
  rest();
  Widget::onTouchEnded(worldPoint);
}

void Joystick::onTouchCancelled(const Vec2& worldPoint) {
  rest();
  Widget::onTouchCancelled(worldPoint);
}

void Joystick::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  uint8_t opacity = getDisplayedOpacity();
  if (opacity == 0) return;
  auto add = [&](const Sprite& picture, Vec2 centreAt, uint8_t alpha) {
    SpriteFrame* frame = picture.getSpriteFrame();
    if (!frame || alpha == 0) return;
    Size size = frame->getOriginalSize();
    Vertex quad[4];
    // Shifting by half the size puts the picture's middle, not its corner, on centreAt.
    AffineTransform place = AffineTransform::translation(centreAt.x - size.width * 0.5f, centreAt.y - size.height * 0.5f);
    if (!picture.buildQuad(place.then(nodeToWorld), quad)) return;
    queue.addQuad(frame->getTexture(), quad, picture.getBlendMode(), getGlobalZOrder());
  };
  // The two sprites are in no tree, so the widget's colour and opacity must be passed to them on
  // each draw.
  _base->updateDisplayedColor(getDisplayedColor());
  _knob->updateDisplayedColor(getDisplayedColor());
  // The two opacities multiply: 128 for the widget and 128 for the base give 128 * 128 / 255 = 64.
  _base->updateDisplayedOpacity(uint8_t(opacity * _baseOpacity / 255));
  _knob->updateDisplayedOpacity(opacity);
  add(*_base, centre(), _base->getDisplayedOpacity());
  add(*_knob, _knobPosition, opacity);
}

}  // namespace eng::ui
