/*
 * Collects a frame's triangles into shared vertex and index arrays, with a list of commands that
 * each cover a run of indices drawn with one state. Shapes outside the view or current clip are
 * counted and skipped; the rest go through extendCommands, which grows the last command or starts
 * another. Within a frame, clear comes first, then the adds, with clips pushed and popped around
 * them, and sort last.
 */
#include "engine/scene/DrawQueue.h"

#include <algorithm>

namespace eng {

// Must be called before the caller appends its indices, because the array's present size marks
// where the new run begins. Two quads of equal state give one command: the first covers indices 0
// to 5, the second finds 0 + 6 equal to the size and raises the count to 12. Clips compare by
// index, so equal rectangles pushed separately do not join.
inline void DrawQueue::extendCommands(Texture* texture, BlendMode blend, float globalZ, uint32_t indexCount) {
  int clip = _clipStack.empty() ? -1 : _clipStack.back();
  // Consecutive triangles with the same state join one command, which keeps
  // the command list short for particles, labels and skeletons.
  if (!_commands.empty()) {
    DrawCommand& last = _commands.back();
    if (last.texture == texture && last.blend == blend && last.globalZ == globalZ &&
        last.clipIndex == clip && last.firstIndex + last.indexCount == _indices.size()) {
      last.indexCount += indexCount;
      return;
    }
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.blend = blend;
  cmd.globalZ = globalZ;
  cmd.sequence = _sequence++;
  cmd.firstIndex = static_cast<uint32_t>(_indices.size());
  cmd.indexCount = indexCount;
  cmd.clipIndex = clip;
  _commands.push_back(cmd);
}

void DrawQueue::addQuad(Texture* texture, const Vertex quad[4], BlendMode blend, float globalZ) {
  static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
  addTriangles(texture, quad, 4, kQuadIndices, 6, blend, globalZ);
}

void DrawQueue::addTransformedQuad(Texture* texture, const AffineTransform& toWorld, const Vec2 corners[4],
                                   const Vec2 uvs[4], Color4B color, BlendMode blend, float globalZ) {
  const Vertex quad[4] = {{toWorld.apply(corners[0]), uvs[0], color},
                          {toWorld.apply(corners[1]), uvs[1], color},
                          {toWorld.apply(corners[2]), uvs[2], color},
                          {toWorld.apply(corners[3]), uvs[3], color}};
  if (_hasView && !isSeen(quad, 4)) {
    ++_unseen;
    return;
  }
  extendCommands(texture, blend, globalZ, 6);
  const int first = static_cast<int>(_vertices.size());
  // Two triangles share the diagonal from first to third corner: with 8 vertices stored, the
  // indices are 8, 9, 10 and 8, 10, 11.
  const int indices[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
  _vertices.insert(_vertices.end(), quad, quad + 4);
  _indices.insert(_indices.end(), indices, indices + 6);
}

void DrawQueue::addTriangles(Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                             const uint16_t* indices, uint32_t indexCount, BlendMode blend,
                             float globalZ) {
  // isSeen reads the first vertex, so an empty list must not reach it.
  if (_hasView && vertexCount > 0 && !isSeen(vertices, vertexCount)) {
    ++_unseen;
    return;
  }
  // Read before the vertices go in, since the caller's indices count from its own first vertex.
  int base = static_cast<int>(_vertices.size());
  extendCommands(texture, blend, globalZ, indexCount);
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  for (uint32_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void DrawQueue::pushClip(const Rect& worldRect) {
  Rect r = worldRect;
  if (!_clipStack.empty()) {
    const Rect& outer = _clips[static_cast<size_t>(_clipStack.back())];
    float minX = std::max(r.getMinX(), outer.getMinX());
    float minY = std::max(r.getMinY(), outer.getMinY());
    float maxX = std::min(r.getMaxX(), outer.getMaxX());
    float maxY = std::min(r.getMaxY(), outer.getMaxY());
    // Clips that do not overlap get size 0 instead of a negative one. A 50 x 50 clip at (80, 80)
    // inside a 100 x 100 one at the origin becomes 20 x 20.
    r = Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
  }
  _clips.push_back(r);
  _clipStack.push_back(static_cast<int>(_clips.size()) - 1);
}

void DrawQueue::setView(const Rect* view) {
  _hasView = view != nullptr;
  if (view) _view = *view;
}

// Tests the bounding box, so a rotated shape whose box overlaps but whose corners miss the area is
// still added. Merely touching an edge does not count as seen.
bool DrawQueue::isSeen(const Vertex* vertices, uint32_t vertexCount) const {
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
  for (uint32_t i = 1; i < vertexCount; ++i) {
    minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
    minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
  }
  const Rect* clip = currentClip();
  const float left = clip ? std::max(_view.getMinX(), clip->getMinX()) : _view.getMinX();
  const float right = clip ? std::min(_view.getMaxX(), clip->getMaxX()) : _view.getMaxX();
  const float bottom = clip ? std::max(_view.getMinY(), clip->getMinY()) : _view.getMinY();
  const float top = clip ? std::min(_view.getMaxY(), clip->getMaxY()) : _view.getMaxY();
  return maxX > left && minX < right && maxY > bottom && minY < top;
}

void DrawQueue::popClip() {
  // Only the stack shrinks; the rectangle stays in _clips because commands already added refer to
  // it by index. Popping an empty stack does nothing.
  if (!_clipStack.empty()) _clipStack.pop_back();
}

void DrawQueue::sort() {
  std::stable_sort(_commands.begin(), _commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.globalZ != b.globalZ) return a.globalZ < b.globalZ;
    return a.sequence < b.sequence;
  });
}

// The view is kept, while clips left open are dropped with the rest.
void DrawQueue::clear() {
  _commands.clear();
  _vertices.clear();
  _indices.clear();
  _clips.clear();
  _clipStack.clear();
  _sequence = 0;
  _unseen = 0;
}

}  // namespace eng
