/*
 * Computes the union of two rectangles, the bounding box of a transformed rectangle and the
 * inverse of an affine transform.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace eng {

// An empty rectangle is not skipped: its position still stretches the result.
Rect Rect::unionWith(const Rect& o) const {
  float minX = std::min(getMinX(), o.getMinX());
  float minY = std::min(getMinY(), o.getMinY());
  float maxX = std::max(getMaxX(), o.getMaxX());
  float maxY = std::max(getMaxY(), o.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
  // Rotation or shear can put any corner at an extreme, so all four are transformed.
  Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
               apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
  float det = a * d - b * c;
  // A transform that flattens the plane, such as a scale of 0, has no inverse.
  if (det == 0.f) return identity();
  float inv = 1.f / det;
  // Scaling by 2 and moving x by 10 inverts to scaling by 0.5 and moving by -20 / 4 = -5.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace eng
