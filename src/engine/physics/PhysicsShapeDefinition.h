#pragma once
// Bodies as a physics-shape file describes them, before they become
// PhysicsBody objects. Coordinates are already in design units.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

namespace eng {

struct PhysicsFixtureDefinition {
  enum class Type { Polygon, Circle };
  Type type = Type::Polygon;
  PhysicsMaterial material;
  int tag = 0;
  int group = 0;
  uint32_t categoryBitmask = PhysicsShape::kAllBits;
  uint32_t collisionBitmask = PhysicsShape::kAllBits;
  uint32_t contactTestBitmask = 0;
  std::vector<std::vector<Vec2>> polygons;  // Polygon: one shape each
  float radius = 0.f;                       // Circle
  Vec2 center;                              // Circle: offset from the body's centre
};

struct PhysicsBodyDefinition {
  Vec2 anchorPoint{0.5f, 0.5f};
  bool dynamic = true;
  bool gravityEnabled = true;
  bool rotationEnabled = true;
  float linearDamping = 0.f;
  float angularDamping = 0.f;
  float velocityLimit = PhysicsBody::kNoLimit;
  float angularVelocityLimit = PhysicsBody::kNoLimit;
  std::vector<PhysicsFixtureDefinition> fixtures;
};

}  // namespace eng
