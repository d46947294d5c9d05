#pragma once
// Plain value types for 2D geometry in design units.

#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float lengthSquared() const { return x * x + y * y; }
  float distance(Vec2 o) const { return (*this - o).length(); }
  float dot(Vec2 o) const { return x * o.x + y * o.y; }
  float cross(Vec2 o) const { return x * o.y - y * o.x; }
  Vec2 normalized() const {
    float l = length();
    return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
  }
  // Angle of the vector in radians, counter-clockwise from +x.
  float angle() const { return std::atan2(y, x); }
  // Rotates counter-clockwise by `radians` around the origin.
  Vec2 rotated(float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
  static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Size {
  float width = 0.f;
  float height = 0.f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  float getMaxY() const { return origin.y + size.height; }
  Vec2 center() const { return {getMidX(), getMidY()}; }

  // Edges are inside: a point on the border is contained.
  bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rectangles that only touch along an edge or at a corner count as
  // overlapping; drag-and-drop games rely on that.
  bool intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() ||
             getMaxY() < o.getMinY() || o.getMaxY() < getMinY());
  }
  // Smallest rectangle holding both.
  Rect unionWith(const Rect& o) const;
};

// A 2D affine map:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
  float tx = 0.f, ty = 0.f;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (for directions and sizes).
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // (*this then other): maps a point through *this first, then `other`.
  // Defined here: bone and node transforms compose it in their inner loops.
  AffineTransform then(const AffineTransform& o) const {
    return {o.a * a + o.c * b,          o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d,          o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
  }
  AffineTransform inverted() const;
  bool operator==(const AffineTransform&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
inline constexpr float degreesToRadians(float deg) { return deg * kPi / 180.f; }
inline constexpr float radiansToDegrees(float rad) { return rad * 180.f / kPi; }

}  // namespace eng
