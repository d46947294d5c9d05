#pragma once
// What a shape is made of.

namespace eng {

struct PhysicsMaterial {
  float density = 1.f;      // mass per square design unit
  float restitution = 0.f;  // bounciness: 0 stops dead, 1 bounces back fully
  float friction = 0.5f;    // Coulomb friction; contacts use the product of both
};

}  // namespace eng
