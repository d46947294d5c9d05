#pragma once
// Draws the shapes of a physics world as flat translucent triangles, so
// that headless screenshots show where the bodies are. The world adds it to
// its scene when debug drawing is switched on.

#include "engine/scene/Node.h"

namespace eng {

class PhysicsWorld;

class PhysicsDebugNode : public Node {
 public:
  explicit PhysicsDebugNode(PhysicsWorld* world);
  void forgetWorld() { _world = nullptr; }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

  static constexpr float kGlobalZ = 1.0e9f;  // above everything the game draws

 private:
  PhysicsWorld* _world;
};

}  // namespace eng
