// Feeds arbitrary bytes to the physics-shape reader, then builds every body
// it accepted, puts it in a world and steps once: whatever a file holds must
// neither crash the reader nor trip Chipmunk's own checks.

#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setStderrLogging(false), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  eng::PhysicsShapeCache cache;
  if (!cache.addShapesWithData(input, "fuzz.plist")) return 0;

  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  scene->getPhysicsWorld()->setAutoStep(false);
  scene->onEnter();
  for (const std::string& name : cache.getBodyNames()) {
    eng::RefPtr<eng::Node> sprite = eng::Node::create();
    sprite->setContentSize({40.f, 40.f});
    scene->addChild(sprite);
    cache.setBodyOnSprite(name, sprite);
  }
  scene->getPhysicsWorld()->step(1.f / 60.f);
  scene->onExit();
  scene->cleanup();
  return 0;
}
