#pragma once
// The source of one vehicle puzzle, assets/puzzles/<Vehicle>.json: the
// pieces cut from the vehicle's library drawing, placed on the 1334 x 750
// screen, and how the game offers them.
//
//   { "drawing": "vehicles/Bus.svg",
//     "place": [250, 120, 1.6],
//     "leaveOut": ["shadow"],
//     "pieces": [
//       { "name": "bus_9_2", "take": ["body"], "clip": [20, 150, 420, 90] },
//       { "id": "bus_1_1", "name": "bus_wheel", "take": ["wheel1"] },
//       { "name": "bus_2_9", "clip": [410, 140, 50, 100] }, ... ],
//     "tray": [["bus_9_2", "bus_5_4", "bus_11_11"], ["bus_1_1", ...], ...],
//     "zOrder": { "bus_9_2": 4, "bus_1_1": 8 },
//     "otherZOrder": 0,
//     "heldScale": 1.0,
//     "smoke": [262, 420] }
//
// "drawing" is below the source root; "place" puts the drawing's origin at
// (x, y) on the screen (SVG units, y down) at the given scale (outlines,
// strokes up to 8 units, keep their drawn width). A piece takes the parts it names ("take": groups of the
// drawing, with everything inside them but the parts another piece takes),
// or, without "take", everything no piece takes; "clip" (drawing units: x,
// y, width, height) keeps only that rectangle, and the cut edges get an
// outline. "leaveOut" names parts the puzzle does not show. "tray" lists the
// pieces in the order the game offers them; "zOrder" is the z-order the game
// gives a placed piece ("otherZOrder" for the rest). "name" is the node name
// the game matches a drop by: pieces that look alike share it, so either
// fits either outline, and then each carries an "id" of its own (its
// picture's file name, and how the tray and "zOrder" name it); without an
// "id" the name is the id. Twins share their z-order, as the game's layering
// table names pieces by node name;
// "heldScale" is the size of a piece held and placed; "smoke" is where the
// exhaust puffs at the end, in screen units (y down).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

struct PuzzlePieceSource {
  std::string id;    // unique in the puzzle: the picture's file name
  std::string name;  // the node name; pieces that look alike share it
  std::vector<std::string> take;  // empty: what no other piece takes
  bool clipped = false;
  float clip[4] = {0, 0, 0, 0};  // x, y, width, height in drawing units
};

struct PuzzleSource {
  std::string vehicle;  // the file name: one of the seventeen vehicle names
  std::string jsonPath;
  std::string drawingPath;
  std::string drawingText;
  float placeX = 0.f;
  float placeY = 0.f;
  float placeScale = 1.f;
  std::vector<std::string> leaveOut;
  std::vector<PuzzlePieceSource> pieces;         // as listed
  std::vector<std::vector<std::string>> groups;  // piece ids in tray order
  std::map<std::string, int> zOrders;            // by piece id
  int otherZOrder = 0;
  float heldScale = 1.f;
  float smokeX = 0.f;
  float smokeY = 0.f;

  std::vector<std::string> trayOrder() const;
  int zOrderOf(const std::string& piece) const;
};

// Throws BuildError naming the file: a drawing that cannot be read, a part
// named that the drawing lacks, pieces without names or with one id twice,
// a tray that is not every piece once in the game's group sizes, a piece
// count that is not the vehicle's, pieces of one name with different
// z-orders.
PuzzleSource readPuzzleSource(const std::string& jsonPath, const std::string& sourceRoot);

}  // namespace assetc
