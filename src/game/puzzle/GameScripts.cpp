/*
 * Builds the list of game scripts, a new ShipScript on each call.
 */
#include "game/games/transport/ShipScript.h"
#include "game/puzzle/GameScript.h"

std::vector<std::unique_ptr<GameScript>> makeGameScripts() {
  std::vector<std::unique_ptr<GameScript>> scripts;
  scripts.push_back(std::make_unique<ShipScript>());
  return scripts;
}
