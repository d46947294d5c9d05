#pragma once
// The scripted child's part in each vehicle game. A game's script looks at
// the running scene; when the scene is its game it makes the move a child
// would make next (or waits) through the finger it is given, reading every
// position from the scene as it stands.

#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

class ScriptedFinger {
 public:
  virtual ~ScriptedFinger() = default;
  // Down at `from`, moves over the next frames, up at `to`.
  virtual void drag(eng::Vec2 from, eng::Vec2 to) = 0;
  // Down and up at one point.
  virtual void tap(eng::Vec2 at) = 0;
};

// True when `scene` runs this script's game.
using GameScript = bool (*)(eng::Scene* scene, ScriptedFinger& finger);

const std::vector<GameScript>& gameScripts();

// The centre of a node's content in world (design) coordinates.
eng::Vec2 worldCentreOf(const eng::Node* node);
