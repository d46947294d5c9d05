/*
 * Sets up scenes and layers, which copy the visible size once, at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/View.h"

namespace eng {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

Scene::Scene() {
  // The origin sits at the position, while scale and rotation still pivot on the centre anchor.
  _ignoreAnchorPointForPosition = true;
  _anchorPoint = {0.5f, 0.5f};
  _contentSize = view().visibleSize;
}

void Scene::setPhysicsWorld(PhysicsWorld* world, Ref* owner) {
  _physicsWorldOwner = owner;
  _physicsWorld = world;
}

RefPtr<Layer> Layer::create() { return RefPtr<Layer>(new Layer()); }

Layer::Layer() {
  _ignoreAnchorPointForPosition = true;
  _anchorPoint = {0.5f, 0.5f};
  _contentSize = view().visibleSize;
}

}  // namespace eng
