#pragma once
// An on-screen joystick: a base picture that takes the touch and a knob
// picture that follows the finger. While a finger holds it, the game reads
// where the finger is relative to the base's centre, either by polling
// (isHeld, getOffset, getDirection, getStrength) or from the touch-event
// callback, which sees Began, Moved for every move, and Ended or Cancelled
// once at the end. The values are updated before each event is reported,
// and are already back at rest (not held, zero offset, knob centred) when
// Ended or Cancelled is reported.
//
// Like every widget, a joystick that is disabled, touch-disabled, hidden
// (itself or a parent) or removed while held is let go at once with
// Cancelled, so a game that hides its controls never keeps a stale pull.
//
// Both pictures are drawn with the widget's displayed colour and opacity;
// the base can be made more see-through than the knob (setBaseOpacity).
// The content size is the base picture's; the anchor is the centre.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageReference.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Joystick : public Widget {
 public:
  static RefPtr<Joystick> create();
  // An empty `knob` draws no knob (a joystick that is only a grip).
  static RefPtr<Joystick> create(const ImageReference& base, const ImageReference& knob = {});
  Joystick();

  // A missing picture draws nothing in its place and logs once (the cache).
  void loadBase(const ImageReference& image);
  void loadKnob(const ImageReference& image);
  bool hasBasePicture() const { return _base->getSpriteFrame() != nullptr; }
  bool hasKnobPicture() const { return _knob->getSpriteFrame() != nullptr; }

  // The base's opacity relative to the widget's (255, the default, draws it
  // as opaque as the knob).
  void setBaseOpacity(uint8_t opacity) { _baseOpacity = opacity; }
  uint8_t getBaseOpacity() const { return _baseOpacity; }

  // How far from the centre the knob may travel, in the joystick's own
  // units. Negative (the default) uses half the base's width; 0 lets the
  // knob follow the finger anywhere. It also sets full strength.
  void setKnobRange(float range) { _knobRange = range; }
  float getKnobRange() const;

  bool isHeld() const { return _held; }
  // The finger minus the base's centre, in the parent's space; zero when
  // not held. Not limited by the knob range.
  Vec2 getOffset() const { return _offset; }
  // getOffset() as a unit vector; zero when not held or at the centre.
  Vec2 getDirection() const;
  // 0 at the centre to 1 at the knob range (and beyond); 0 when not held.
  float getStrength() const;
  // Where the knob's centre is drawn, in the joystick's own space.
  Vec2 getKnobPosition() const { return _knobPosition; }

  bool onTouchBegan(const Vec2& worldPoint) override;
  void onTouchMoved(const Vec2& worldPoint) override;
  void onTouchEnded(const Vec2& worldPoint) override;
  void onTouchCancelled(const Vec2& worldPoint) override;

  void setContentSize(const Size& size) override;
  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  Vec2 centre() const { return {getContentSize().width * 0.5f, getContentSize().height * 0.5f}; }
  void follow(const Vec2& worldPoint);
  void rest();

  // Not in any tree: only their quad building is used, so the joystick's
  // children stay what the game adds.
  RefPtr<Sprite> _base, _knob;
  uint8_t _baseOpacity = 255;
  float _knobRange = -1.f;
  bool _held = false;
  Vec2 _offset;
  float _strength = 0.f;
  Vec2 _knobPosition;
};

}  // namespace eng::ui
