#include "engine/scenefile/ParticleNodeFactory.h"

#include "engine/core/Log.h"

namespace eng {

RefPtr<Node> createParticleNode(const std::string& plistPath) {
  // Particle systems are not part of the engine yet; the document's node
  // stays empty until they are.
  log("SceneDocument: particle systems are not available; %s not shown", plistPath.c_str());
  return nullptr;
}

}  // namespace eng
