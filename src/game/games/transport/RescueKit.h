#pragma once
// Small pieces both rescue games use: how their layer opens, their touch
// listener, looped effects at the shared volume, the scene document's path,
// the touch test of a content rectangle and the short bounce of a tapped
// thing.

#include <functional>
#include <string>

#include "engine/action/FiniteTimeAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/EventListenerTouchOneByOne.h"

namespace eng {
class Event;
class Node;
class Touch;
}  // namespace eng

namespace rescue {

// What every game layer does as it opens: the home button, all sound
// stopped, `music` looped at the music volume, and the log line naming the
// chosen vehicle.
void openGameLayer(eng::Node* layer, const char* music);
// A one-by-one listener that swallows its touches; a touch the system takes
// away ends as a lift does (a held drag lets go, a looped sound stops).
eng::RefPtr<eng::EventListenerTouchOneByOne> makeTouchListener(
    std::function<bool(eng::Touch*, eng::Event*)> began, std::function<void(eng::Touch*, eng::Event*)> moved,
    std::function<void(eng::Touch*, eng::Event*)> ended);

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
