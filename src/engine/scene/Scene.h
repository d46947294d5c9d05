#pragma once
// The root of a running tree. It fills the visible area and may own a
// physics world (created by engine/physics).

#include "engine/scene/Node.h"

namespace eng {

class PhysicsWorld;

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();

  PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }
  // Takes ownership; used by the physics module's scene factory.
  void setPhysicsWorld(PhysicsWorld* world, Ref* owner);

 private:
  RefPtr<Ref> _physicsWorldOwner;
  PhysicsWorld* _physicsWorld = nullptr;
};

// A full-screen group of nodes; scenes of the game are layers in a Scene.
class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  Layer();
};

}  // namespace eng
