/*
 * Turns the action's progress from 0 to 1 into a frame index and hands the sprite a new frame only
 * when that index changes. startWithTarget notes the sprite and the frame it shows, update does
 * the switching, and stop may put the noted frame back. The length is computed once, in the
 * constructor.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

RefPtr<Animate> Animate::create(const RefPtr<Animation>& animation) { return RefPtr<Animate>(new Animate(animation)); }

Animate::Animate(const RefPtr<Animation>& animation)
    : ActionInterval(animation ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0.f),
      _animation(animation) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _sprite = dynamic_cast<Sprite*>(target);
  if (!_sprite && target) log("Animate: node %s is not a sprite; nothing to animate", target->getName().c_str());
  _originalFrame = _sprite ? _sprite->getSpriteFrame() : nullptr;
  // No real index is -1, so the first update sets a frame even when it is frame 0.
  _shownIndex = -1;
}

// Adds up delay units until the sum passes the wanted position. With delays 1, 2 and 1, fraction
// 0.5 is position 2, which is below 1 + 2, so index 1. Fraction 1 passes no test and falls to the
// last frame. The frame list must not be empty.
int Animate::frameIndexAt(float fraction) const {
  const std::vector<Animation::Frame>& frames = _animation->getFrames();
  float units = fraction * _animation->getTotalDelayUnits();
  float start = 0.f;
  for (size_t i = 0; i < frames.size(); ++i) {
    start += frames[i].delayUnits;
    if (units < start) return static_cast<int>(i);
  }
  return static_cast<int>(frames.size()) - 1;
}

void Animate::update(float t) {
  if (!_sprite || !_animation || _animation->getFrames().empty()) return;
  float loops = static_cast<float>(_animation->getLoops());
  float pass = std::clamp(t, 0.f, 1.f) * loops;
  // The end of the last pass shows the last frame, not the first again.
  float fraction = pass >= loops ? 1.f : pass - std::floor(pass);
  int index = frameIndexAt(fraction);
  if (index == _shownIndex) return;
  _shownIndex = index;
  _sprite->setSpriteFrame(_animation->getFrames()[static_cast<size_t>(index)].spriteFrame);
}

void Animate::stop() {
  if (_sprite && _animation && _animation->getRestoreOriginalFrame() && _originalFrame)
    _sprite->setSpriteFrame(_originalFrame);
  _sprite = nullptr;
  _originalFrame = nullptr;
  ActionInterval::stop();
}

}  // namespace eng
