#include "engine/scenefile/detail/ParticleNodeFactory.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"

namespace eng {

RefPtr<Node> createParticleNode(const std::string& plistPath) {
  // A missing file is the document's to report (once, with the node's name).
  if (!FileUtils::getInstance()->isFileExist(plistPath)) return nullptr;
  return ParticleSystem::create(plistPath);
}

}  // namespace eng
