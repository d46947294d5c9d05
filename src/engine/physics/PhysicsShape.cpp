/*
 * Wraps one Chipmunk shape and keeps the unscaled geometry, material and masks it was made from. A
 * setter stores the new value and then passes it on, to the Chipmunk shape or, for density, to the
 * body. Scaling starts from the stored geometry, and area and moment use the scaled result. During
 * a step PhysicsWorld gets back to this object through the Chipmunk shape's user data and asks it
 * whether a pair collides and whether it is reported.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
}  // namespace

// Makes the Chipmunk shape at scale 1 but does not put it in a space; PhysicsWorld::reconcileBody
// does that. A segment reads the first two points, so it needs at least two.
PhysicsShape::PhysicsShape(PhysicsBody* body, Kind kind, std::vector<Vec2> points, Vec2 center,
                           float radius, const PhysicsMaterial& material)
    : _body(body), _kind(kind), _points(std::move(points)), _center(center), _radius(radius),
      _material(material) {
  cpBody* cp = body->getChipmunkBody();
  switch (_kind) {
    case Kind::Circle:
      _shape = cpCircleShapeNew(cp, _radius, toCp(_center));
      break;
    case Kind::Polygon: {
      std::vector<cpVect> verts;
      for (Vec2 p : _points) verts.push_back(toCp(p));
      _shape = cpPolyShapeNew(cp, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0.0);
      break;
    }
    case Kind::Segment:
      _shape = cpSegmentShapeNew(cp, toCp(_points[0]), toCp(_points[1]), _radius);
      break;
  }
  // PhysicsWorld::contactBegin casts this pointer back to a PhysicsShape, so it must be set before
  // the shape enters a space.
  cpShapeSetUserData(_shape, this);
  cpShapeSetElasticity(_shape, _material.restitution);
  cpShapeSetFriction(_shape, _material.friction);
  applyFilter();
}

PhysicsShape::~PhysicsShape() {
  cpShapeSetUserData(_shape, nullptr);  // contacts still queued this step skip it
  PhysicsWorld::disposeShape(_shape);
}

// Chipmunk is not told the density; the body is notified instead, because its mass depends on its
// shapes.
void PhysicsShape::setDensity(float density) {
  _material.density = density;
  _body->shapesChanged();
}

void PhysicsShape::setRestitution(float restitution) {
  _material.restitution = restitution;
  cpShapeSetElasticity(_shape, restitution);
}

void PhysicsShape::setFriction(float friction) {
  _material.friction = friction;
  cpShapeSetFriction(_shape, friction);
}

void PhysicsShape::setGroup(int group) {
  _group = group;
  applyFilter();
}

void PhysicsShape::setCategoryBitmask(uint32_t bits) {
  _category = bits;
  applyFilter();
}

void PhysicsShape::setCollisionBitmask(uint32_t bits) {
  _collision = bits;
  applyFilter();
}

void PhysicsShape::setContactTestBitmask(uint32_t bits) {
  _contactTest = bits;
  applyFilter();
}

// A shared nonzero group settles the matter before the masks are looked at. Otherwise both
// directions must match: category 1 with collision mask 2 meets category 2 with mask 1, but not
// category 2 with mask 4, since 1 & 4 is 0.
bool PhysicsShape::collidesWith(const PhysicsShape& other) const {
  if (_group != 0 && _group == other._group) return _group > 0;
  return (_category & other._collision) != 0 && (other._category & _collision) != 0;
}

// A shared positive group forces a collision but not a report, so the contact-test masks still
// decide here. With the default contact-test mask of 0 nothing is reported.
bool PhysicsShape::reportsContactWith(const PhysicsShape& other) const {
  if (_group < 0 && _group == other._group) return false;
  return (_category & other._contactTest) != 0 && (other._category & _contactTest) != 0;
}

void PhysicsShape::applyFilter() {
  // Chipmunk's own filter only weeds out pairs that can neither collide nor
  // report; the collision handler makes the exact decision. A positive group
  // must reach the handler whatever the masks say.
  cpShapeFilter filter;
  // Chipmunk drops pairs whose groups are equal and not CP_NO_GROUP, which is just the rule for
  // negative groups. The cast keeps different negative numbers different.
  filter.group = _group < 0 ? static_cast<cpGroup>(static_cast<intptr_t>(_group)) : CP_NO_GROUP;
  filter.categories = _group > 0 ? CP_ALL_CATEGORIES : _category;
  filter.mask = _group > 0 ? CP_ALL_CATEGORIES : (_collision | _contactTest);
  cpShapeSetFilter(_shape, filter);
}

// Works on a copy, so scales do not pile up: (10, 4) at scale (2, 0.5) gives (20, 2), and back at
// (1, 1) it is (10, 4) again.
std::vector<Vec2> PhysicsShape::scaledPoints() const {
  std::vector<Vec2> points = _points;
  for (Vec2& p : points) p = {p.x * _scaleX, p.y * _scaleY};
  return points;
}

void PhysicsShape::applyScale(float scaleX, float scaleY) {
  // Stored first, because scaledRadius and scaledPoints below read them.
  _scaleX = scaleX;
  _scaleY = scaleY;
  switch (_kind) {
    case Kind::Circle:
      // A circle stays a circle under uneven scale, so its radius takes the mean of both factors:
      // 10 at scale (2, 1) becomes 15. The offset is scaled per axis.
      cpCircleShapeSetRadius(_shape, scaledRadius());
      cpCircleShapeSetOffset(_shape, cpv(_center.x * scaleX, _center.y * scaleY));
      break;
    case Kind::Polygon: {
      std::vector<cpVect> verts;
      for (Vec2 p : scaledPoints()) verts.push_back(toCp(p));
      cpPolyShapeSetVerts(_shape, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity);
      break;
    }
    case Kind::Segment: {
      std::vector<Vec2> ends = scaledPoints();
      cpSegmentShapeSetEndpoints(_shape, toCp(ends[0]), toCp(ends[1]));
      cpSegmentShapeSetRadius(_shape, scaledRadius());
      break;
    }
  }
}

float PhysicsShape::getScaledArea() const {
  switch (_kind) {
    case Kind::Circle:
      return static_cast<float>(cpAreaForCircle(0.0, scaledRadius()));
    case Kind::Polygon: {
      std::vector<cpVect> verts;
      for (Vec2 p : scaledPoints()) verts.push_back(toCp(p));
      // The sign of the polygon area follows the winding, which the caller may choose and a
      // mirroring scale flips; fabs makes it positive.
      return static_cast<float>(std::fabs(cpAreaForPoly(static_cast<int>(verts.size()), verts.data(), 0.0)));
    }
    case Kind::Segment: {
      std::vector<Vec2> ends = scaledPoints();
      return static_cast<float>(cpAreaForSegment(toCp(ends[0]), toCp(ends[1]), scaledRadius()));
    }
  }
  return 0.f;
}

float PhysicsShape::momentForMass(float mass) const {
  switch (_kind) {
    case Kind::Circle:
      // The scaled offset is passed along, so a circle away from the body's centre gets a larger
      // moment.
      return static_cast<float>(
          cpMomentForCircle(mass, 0.0, scaledRadius(), cpv(_center.x * _scaleX, _center.y * _scaleY)));
    case Kind::Polygon: {
      // The hull Chipmunk keeps, so that point order does not matter.
      int count = cpPolyShapeGetCount(_shape);
      std::vector<cpVect> verts;
      for (int i = 0; i < count; ++i) verts.push_back(cpPolyShapeGetVert(_shape, i));
      return static_cast<float>(std::fabs(cpMomentForPoly(mass, count, verts.data(), cpvzero, 0.0)));
    }
    case Kind::Segment: {
      std::vector<Vec2> ends = scaledPoints();
      return static_cast<float>(cpMomentForSegment(mass, toCp(ends[0]), toCp(ends[1]), scaledRadius()));
    }
  }
  return 0.f;
}

}  // namespace eng
