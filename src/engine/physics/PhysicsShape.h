#pragma once
// One collision shape of a body: a circle, a convex polygon or a segment
// (edge boxes are four segments). Geometry is given in the body's own frame
// (origin at the body's centre, which is its node's anchor point) in the
// node's unscaled units; the body applies its node's scale.
//
// Bit masks decide who meets whom. Two shapes collide when each one's
// category meets the other's collision mask; they report a contact begin
// when each one's category meets the other's contact-test mask. Shapes that
// share a negative group never meet; shapes that share a positive group
// always collide.

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpShape;

namespace eng {

class PhysicsBody;

class PhysicsShape {
 public:
  enum class Kind { Circle, Polygon, Segment };
  static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;
  ~PhysicsShape();

  Kind getKind() const { return _kind; }
  PhysicsBody* getBody() const { return _body; }

  const PhysicsMaterial& getMaterial() const { return _material; }
  void setDensity(float density);
  void setRestitution(float restitution);
  void setFriction(float friction);

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  int getGroup() const { return _group; }
  void setGroup(int group);

  uint32_t getCategoryBitmask() const { return _category; }
  uint32_t getCollisionBitmask() const { return _collision; }
  uint32_t getContactTestBitmask() const { return _contactTest; }
  void setCategoryBitmask(uint32_t bits);
  void setCollisionBitmask(uint32_t bits);
  void setContactTestBitmask(uint32_t bits);

  bool collidesWith(const PhysicsShape& other) const;
  bool reportsContactWith(const PhysicsShape& other) const;

  // Geometry in the body's frame, unscaled. Circle: centre and radius.
  // Polygon: its points. Segment: its two ends and its half thickness.
  const std::vector<Vec2>& getPoints() const { return _points; }
  Vec2 getCenter() const { return _center; }
  float getRadius() const { return _radius; }

  // The scaled geometry as the simulation has it: area and moment about
  // the body's centre for a given mass.
  float getScaledArea() const;
  float momentForMass(float mass) const;

  cpShape* getChipmunkShape() const { return _shape; }

 private:
  friend class PhysicsBody;
  PhysicsShape(PhysicsBody* body, Kind kind, std::vector<Vec2> points, Vec2 center, float radius,
               const PhysicsMaterial& material);
  // Gives the Chipmunk shape the geometry scaled by (scaleX, scaleY).
  void applyScale(float scaleX, float scaleY);
  void applyFilter();
  std::vector<Vec2> scaledPoints() const;
  float scaledRadius() const { return _radius * 0.5f * (_scaleX + _scaleY); }

  PhysicsBody* _body;
  Kind _kind;
  std::vector<Vec2> _points;
  Vec2 _center;
  float _radius;
  PhysicsMaterial _material;
  int _tag = 0;
  int _group = 0;
  uint32_t _category = kAllBits;
  uint32_t _collision = kAllBits;
  uint32_t _contactTest = 0;
  float _scaleX = 1.f, _scaleY = 1.f;
  cpShape* _shape = nullptr;
};

}  // namespace eng
