#pragma once
// Which pieces a vehicle's puzzle offers together. Pieces come in groups of
// three in tray order; the last group of a vehicle takes what remains, and
// the train keeps groups of three up to its last group of nine. Group k's
// pieces wait 618 x k units below the tray until the group is raised.

#include <string>

// Outline (and piece) indices [first, end) of one group.
struct PuzzleGroupRange {
  int first = 0;
  int end = 0;
  bool empty() const { return end <= first; }
  bool contains(int index) const { return index >= first && index < end; }
};

constexpr int kPuzzleGroupCount = 7;
constexpr float kPuzzleGroupRaise = 618.f;

// Group `group` (0..6) of `vehicle` with `pieceCount` pieces; never reaches
// past the last piece.
PuzzleGroupRange puzzleGroupRange(const std::string& vehicle, int pieceCount, int group);
