#pragma once
// Makes the node of a scene document's particle system from its plist
// file; nullptr when the file does not exist (the caller logs it).

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<Node> createParticleNode(const std::string& plistPath);

}  // namespace eng
