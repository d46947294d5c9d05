#pragma once
// A running scene with a physics world for physics tests, stepped by hand.

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace eng::test {

struct PhysicsTestScene {
  RefPtr<Scene> scene = PhysicsWorld::createScene();
  PhysicsWorld* world = scene->getPhysicsWorld();

  explicit PhysicsTestScene(Vec2 gravity = {0.f, -100.f}) {
    world->setGravity(gravity);
    world->setAutoStep(false);
    scene->onEnter();
  }
  ~PhysicsTestScene() {
    scene->onExit();
    scene->cleanup();
  }

  // A node at `position` carrying `body`, added to `parent` (the scene when null).
  Node* addBodyNode(RefPtr<PhysicsBody> body, Vec2 position, Node* parent = nullptr) {
    RefPtr<Node> node = Node::create();
    node->setPosition(position);
    node->setPhysicsBody(body);
    (parent ? parent : scene.get())->addChild(node);
    return node;
  }

  void run(float seconds, float dt = 1.f / 60.f) {
    int steps = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < steps; ++i) world->step(dt);
  }
};

}  // namespace eng::test
