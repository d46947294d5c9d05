#pragma once
// Which game a finished vehicle opens. Each vehicle has one row; the mini
// crane has two games and opens either with equal odds. A game that is not
// part of this build has no factory yet: its row names it so that it is
// reached as soon as it is built.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

struct PuzzleGame {
  const char* name;  // the game's scene class
  std::function<eng::RefPtr<eng::Scene>()> createScene;  // empty while not built
};

struct PuzzleDispatchRow {
  const char* vehicle;
  std::vector<PuzzleGame> games;
};

const std::vector<PuzzleDispatchRow>& puzzleDispatchTable();
// The row of `vehicle`, or nullptr for a name outside the table.
const PuzzleDispatchRow* findPuzzleDispatchRow(const std::string& vehicle);
