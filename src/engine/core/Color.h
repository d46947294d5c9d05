/*
 * Plain colour values that start out white, opaque where they have alpha, and compare channel by
 * channel. fromColor4B divides by 255 and toColor4B multiplies back and rounds, so a byte colour
 * survives the round trip unchanged.
 */
#pragma once
// Colours: 8-bit channels for nodes and vertices, floats for particles.

#include <cstdint>

namespace eng {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr bool operator==(const Color4F&) const = default;
  Color4B toColor4B() const;
  static Color4F fromColor4B(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
};

}  // namespace eng
