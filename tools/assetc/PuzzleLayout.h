#pragma once
// Where the puzzle puts things: the groups the game offers together, the
// tray places of each group, and the band the assembled vehicle must keep
// to. All positions are in the puzzle root's space: 1334 x 750 design
// units, y up, centred on the screen, so that y 67..683 is visible on the
// shortest screens (616 units high) and -125..875 on the tallest.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace assetc {

// The number of pieces the game expects of a vehicle, or 0 for a name that
// is not one of the seventeen.
int puzzlePieceCount(const std::string& vehicle);

// How many pieces each group holds, in tray order: threes, with the last
// group taking what remains ("Train": six threes and the rest; "AirPlane":
// four threes and the rest; others: three threes, or two below ten pieces).
std::vector<int> puzzleGroupSizes(const std::string& vehicle, int pieceCount);

struct TrayGeometry {
  float left = 140.f;          // the tray's usable width
  float right = 1194.f;
  float y = 190.f;             // centre line of a piece lying in the tray
  float height = 160.f;        // tallest a piece may lie there, clear of the wrists
  float margin = 24.f;         // between neighbours
  float gameDrop = 20.f;       // the game moves every piece this far down when it starts
  float groupStep = 618.f;     // group k waits this many units per k below the tray
  float vehicleBottom = 290.f;  // the assembled vehicle stays between these heights
  float vehicleTop = 615.f;
  float vehicleLeft = 30.f;
  float vehicleRight = 1304.f;
  float minPieceSide = 80.f;
};

struct TrayPlace {
  eng::Vec2 inTray;    // where the piece lies while its group is offered
  eng::Vec2 document;  // where the document puts it: higher by the drop, lower by the group's wait
  float scale = 1.f;   // its size in the tray
};

// Lays one group's pieces (their full sizes, in tray order) side by side,
// each shrunk to its slot.
std::vector<TrayPlace> layoutTrayGroup(const std::vector<eng::Size>& pieceSizes, int group,
                                       const TrayGeometry& tray = {});

// The rectangle of a piece at its tray place once it is held (the game
// grows it to heldScale as soon as it is touched).
eng::Rect heldRect(const TrayPlace& place, eng::Size pieceSize, float heldScale);

}  // namespace assetc
