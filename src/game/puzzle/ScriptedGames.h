#pragma once
// The scripted child's play of each vehicle game. A game's script looks at
// the running scene; when its game runs there it may start one gesture on
// the finger and answers true. Scripts find what they touch by name or
// through the game's layer and read positions as the scene runs, so they
// play on every screen shape. A new game adds its script to the table in
// ScriptedGames.cpp.

#include <vector>

class ScriptedFinger;

namespace eng {
class Scene;
}

using ScriptedGame = bool (*)(eng::Scene* scene, ScriptedFinger& finger);

const std::vector<ScriptedGame>& scriptedGames();
// Runs the first script whose game is in the scene; false when none is.
bool playScriptedGame(eng::Scene* scene, ScriptedFinger& finger);

// The layer of type T among the scene's children, or nullptr.
template <class T, class Scene>
T* findGameLayer(Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
  return nullptr;
}
