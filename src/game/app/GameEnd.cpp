/*
 * Keeps one optional exit code: the first report of broken content sets it and writes both
 * messages, later ones return silently until it is cleared.
 */
#include "game/app/GameEnd.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace {

std::optional<int> g_endCode;

}  // namespace

void endGameForBrokenContent(const std::string& what) {
  if (g_endCode) return;
  g_endCode = 1;
  eng::log("GameEnd: %s (the lines above say why); the game ends", what.c_str());
  std::fprintf(stderr, "tinygarage: %s (the log says why); the game ends\n", what.c_str());
}

std::optional<int> gameEndCode() { return g_endCode; }

void clearGameEnd() { g_endCode.reset(); }
