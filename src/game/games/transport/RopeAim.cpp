/*
 * Converts between a rope's rotation and its end point, keeping no state.
 */
#include "game/games/transport/RopeAim.h"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;
}

float ropeRotationTowards(eng::Vec2 pivot, eng::Vec2 target) {
  const float dx = target.x - pivot.x;
  const float dy = target.y - pivot.y;
  if (dx == 0.f && dy == 0.f) return 0.f;
  // Negating both parts makes straight down 0; a target 10 units to the left gives atan2(10, 0),
  // 90 degrees.
  return std::atan2(-dx, -dy) * kDegreesPerRadian;
}

eng::Vec2 ropeEnd(eng::Vec2 pivot, float rotation, float length) {
  const float r = rotation / kDegreesPerRadian;
  return {pivot.x - length * std::sin(r), pivot.y - length * std::cos(r)};
}
