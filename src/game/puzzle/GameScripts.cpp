#include "game/puzzle/GameScripts.h"

#include "engine/scene/Node.h"
#include "game/games/construction/TruckScript.h"

const std::vector<GameScript>& gameScripts() {
  static const std::vector<GameScript> scripts = {playTruck};
  return scripts;
}

eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
