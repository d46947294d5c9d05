#pragma once
// The source of one vehicle puzzle: assets/puzzles/<Vehicle>.svg, a
// 1334 x 750 drawing of the assembled vehicle whose top-level groups are its
// pieces (the group id is the piece's node name; drawing order is stacking
// order), and <Vehicle>.json beside it:
//
//   { "tray": [["bus_9_2", "bus_5_4", "bus_11_11"], ["bus_1_1", ...], ...],
//     "zOrder": { "bus_9_2": 4, "bus_1_1": 8 },
//     "otherZOrder": 0,
//     "heldScale": 1.0,
//     "smoke": [1040, 420] }
//
// "tray" lists the groups in the order the game offers them; "zOrder" is the
// z-order the game gives a placed piece of that name ("otherZOrder" for the
// rest); "heldScale" is the size of a piece held and placed; "smoke" is where
// the exhaust puffs at the end, in SVG units (y down).

#include <map>
#include <string>
#include <vector>

namespace assetc {

struct PuzzleSource {
  std::string vehicle;  // the file name: one of the seventeen vehicle names
  std::string svgPath;
  std::string svgText;
  std::vector<std::string> drawOrder;             // piece names, bottom first
  std::vector<std::vector<std::string>> groups;  // tray order
  std::map<std::string, int> zOrders;
  int otherZOrder = 0;
  float heldScale = 1.f;
  float smokeX = 0.f;
  float smokeY = 0.f;

  std::vector<std::string> trayOrder() const;
  int zOrderOf(const std::string& piece) const;
};

// Throws BuildError naming the file: an SVG that is not 1334 x 750, drawing
// outside the piece groups, pieces without ids or with one id twice, a tray
// that is not every piece once in the game's group sizes, a piece count that
// is not the vehicle's.
PuzzleSource readPuzzleSource(const std::string& svgPath, const std::string& jsonPath);

}  // namespace assetc
