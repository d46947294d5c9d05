/*
 * Tallies a queue's draw commands by holding the bounding box of each command's vertices against
 * the visible area, narrowed to the command's clip where it has one. The overload without
 * arguments passes the director's queue to the same count.
 */
#include "harness/DrawCount.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Director.h"

namespace harness {

DrawCount countDraws(const eng::DrawQueue& queue) {
  eng::Director* director = eng::Director::getInstance();
  const eng::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
  DrawCount count;
  count.leftOut = queue.unseenCount();
  for (const eng::DrawCommand& command : queue.commands()) {
    ++count.commands;
    // The bounds start inverted, so the first vertex sets all four; a command without indices
    // keeps them and counts as unseen.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
      const eng::Vec2& p = queue.vertices()[static_cast<size_t>(queue.indices()[i])].position;
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    eng::Rect seen = screen;
    if (command.clipIndex >= 0) {
      const eng::Rect& clip = queue.clips()[static_cast<size_t>(command.clipIndex)];
      const float x0 = std::max(seen.getMinX(), clip.getMinX()), y0 = std::max(seen.getMinY(), clip.getMinY());
      const float x1 = std::min(seen.getMaxX(), clip.getMaxX()), y1 = std::min(seen.getMaxY(), clip.getMaxY());
      seen = eng::Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    // Touching an edge is not enough: on a screen ending at x 1334, a box that starts at 1334 is
    // unseen.
    if (maxX <= seen.getMinX() || minX >= seen.getMaxX() || maxY <= seen.getMinY() || minY >= seen.getMaxY())
      ++count.unseen;
  }
  return count;
}

DrawCount countDraws() { return countDraws(eng::Director::getInstance()->getDrawQueue()); }

}  // namespace harness
