#pragma once
// How the scripted child plays one vehicle game: each game that can be
// played to its end brings a script, and the child asks every script in
// turn once a frame. The end layer's next button is the child's own.

#include <memory>
#include <vector>

namespace eng {
class Scene;
}

class GameScript {
 public:
  virtual ~GameScript() = default;
  // One frame of play in the running scene. False when the scene is not
  // this script's game or its game is over, so the child goes on itself.
  virtual bool update(eng::Scene* scene, float dt) = 0;
};

// One script per game that has one, fresh for each scripted child.
std::vector<std::unique_ptr<GameScript>> makeGameScripts();
