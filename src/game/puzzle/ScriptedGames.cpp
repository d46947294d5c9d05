/*
 * Tries the vehicle games' scripts in table order and stops at the first that reports its game is
 * running.
 */
#include "game/puzzle/ScriptedGames.h"

#include "game/games/transport/TransportScripts.h"

const std::vector<ScriptedGame>& scriptedGames() {
  static const std::vector<ScriptedGame> scripts = {
      &playBusScript,
      &playAirPlaneScript,
  };
  return scripts;
}

bool playScriptedGame(eng::Scene* scene, ScriptedFinger& finger) {
  for (ScriptedGame script : scriptedGames())
    if (script(scene, finger)) return true;
  return false;
}
