/*
 * Works out each group's piece range from the vehicle, the piece count and the group number alone,
 * with no state kept.
 */
#include "game/puzzle/PuzzleGroups.h"

#include <algorithm>

namespace {

// Caps both ends, so a group wholly past the last piece comes out empty: 15 to 18 with 14 pieces
// gives 14 to 14.
PuzzleGroupRange clamped(int first, int end, int pieceCount) {
  return {std::min(first, pieceCount), std::min(end, pieceCount)};
}

PuzzleGroupRange trainGroup(int pieceCount, int group) {
  if (group == kPuzzleGroupCount - 1) return clamped(18, pieceCount, pieceCount);
  return clamped(3 * group, 3 * group + 3, pieceCount);
}

}  // namespace

PuzzleGroupRange puzzleGroupRange(const std::string& vehicle, int pieceCount, int group) {
  if (group < 0 || group >= kPuzzleGroupCount || pieceCount <= 0) return {};
  if (vehicle == "Train") return trainGroup(pieceCount, group);
  const bool airPlane = vehicle == "AirPlane";
  switch (group) {
    case 0:
      return clamped(0, 3, pieceCount);
    case 1:
      return clamped(3, 6, pieceCount);
    case 2:
      // Eight pieces end here with 6 to 8, and group 3 is then empty.
      return pieceCount < 10 ? clamped(6, pieceCount, pieceCount) : clamped(6, 9, pieceCount);
    case 3:
      if (pieceCount < 10) return {};
      return airPlane ? clamped(9, 12, pieceCount) : clamped(9, pieceCount, pieceCount);
    case 4:
      return pieceCount >= 10 && airPlane ? clamped(12, pieceCount, pieceCount) : PuzzleGroupRange{};
    default:
      return {};
  }
}
