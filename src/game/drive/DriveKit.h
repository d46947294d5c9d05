#pragma once
// What the street race and the train ride share: the moving world layer
// under the fixed control layer, a wheel sprung to a body (it slides up and
// down a short groove through its hub and a damped spring above holds it
// there), and the physics stepped by the layer in three smoothed sub-steps
// a frame.

#include "engine/core/Geometry.h"

namespace eng {
class Node;
class PhysicsBody;
class PhysicsWorld;
}  // namespace eng

// The world layer (z-order 1, moved by the camera) and the control layer
// above it (z-order 2), both at (0, 0) with anchor (0.5, 0.5), added to
// `owner`, which owns them.
struct DriveLayers {
  eng::Node* world = nullptr;
  eng::Node* control = nullptr;
};
DriveLayers addDriveLayers(eng::Node* owner);

// The physics world of the scene `layer` runs in; nullptr, logged with
// `who`, when there is none (the vehicle then stands still).
eng::PhysicsWorld* physicsWorldOf(eng::Node* layer, const char* who);

struct WheelSpring {
  float travel = 40.f;        // how far the hub may slide up or down
  float springHeight = 80.f;  // the spring's top, above the hub
  float stiffness = 40000.f;
  float damping = 1400.f;
};

// Joins `wheel` to `body` where it is now (the body standing upright), and
// keeps the two from colliding with each other.
void joinSprungWheel(eng::PhysicsWorld* world, eng::PhysicsBody* body, eng::PhysicsBody* wheel,
                     const WheelSpring& spring = {});

// The layer's own stepping of its world: each frame, three sub-steps of
// dt / 3 smoothed over the frames before (a frame that took long does not
// throw the bodies).
class SmoothedPhysicsStep {
 public:
  static constexpr int kSubSteps = 3;
  // The smallest sub-step worth taking (a float's epsilon).
  static constexpr float kSmallestStep = 1.1920929e-7f;

  // The sub-step for a frame of `dt` seconds; 0 for a frame of no time.
  float next(float dt) {
    const float d = dt / static_cast<float>(kSubSteps);
    _step = d > kSmallestStep ? 0.15f * d + 0.85f * _step : 0.f;
    return _step;
  }
  float current() const { return _step; }

 private:
  float _step = 0.f;
};
