#pragma once
// Keyframe lists of one animated property and their sampling: linear
// between a keyframe and the next unless the keyframe holds its value.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

template <class T>
struct Keyframe {
  int frame = 0;
  T value{};
  bool tween = true;  // false: hold the value until the next keyframe
};

// Values that cannot blend (flags, pictures) keep the earlier one.
template <class T>
T lerpValue(const T& a, const T&, float) { return a; }
inline float lerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
inline Color3B lerpValue(Color3B a, Color3B b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(lerpValue(float(x), float(y), t)));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The value at `frame` of a list sorted by frame; the first value holds
// before the first keyframe and the last after the last. `blend` is false
// for properties that never tween (visibility, pictures). An empty list
// must not be sampled.
template <class T>
T sampleKeyframes(const std::vector<Keyframe<T>>& keys, float frame, bool blend) {
  auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](float f, const Keyframe<T>& k) { return f < float(k.frame); });
  if (after == keys.begin()) return keys.front().value;
  auto before = after - 1;
  if (after == keys.end() || !blend || !before->tween) return before->value;
  float span = float(after->frame - before->frame);
  float t = span > 0.f ? (frame - float(before->frame)) / span : 1.f;
  return lerpValue(before->value, after->value, t);
}

}  // namespace eng
