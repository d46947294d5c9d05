#pragma once
// Small pieces both rescue games use: their looped effects at the shared
// volume, the scene document's path, the touch test of a content rectangle
// and the short bounce of a tapped thing.

#include <string>

#include "engine/action/FiniteTimeAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}

namespace rescue {

// Plays `file` looped at AudioManager::volume (one-shot effects go through
// AudioManager::playEffect); the audio id to stop it by.
int playLoop(const std::string& file);
// "res/GameSmallScene/%s.csb" for `vehicle`.
std::string sceneFileOf(const char* format, const std::string& vehicle);
// Whether the world point lies in the node's content rectangle.
bool touches(const eng::Node* node, eng::Vec2 worldPoint);
// Scale to 0.95, `peak` and 1, 0.1 s each.
eng::RefPtr<eng::FiniteTimeAction> bounce(float peak = 1.05f);

}  // namespace rescue
