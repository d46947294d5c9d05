#pragma once
// Cutting a puzzle's pieces out of its library drawing: each piece drawn
// alone where it lies on the 1334 x 750 screen, with an outline along the
// edges its clip cuts, and the whole vehicle the pieces make.

#include <vector>

#include "assetc/Image.h"
#include "assetc/PuzzleSource.h"

namespace assetc {

struct CutPiece {
  Image screen;      // the piece alone on the screen
  int drawnAt = 0;   // the drawing's order: a piece with a higher number lies on top
};

// One per piece, in source order. Throws BuildError naming the source when
// the drawing fails to draw.
std::vector<CutPiece> cutPuzzlePieces(const PuzzleSource& source);

// Everything the puzzle shows (the drawing without its left-out parts).
Image drawPuzzleVehicle(const PuzzleSource& source);

// Throws BuildError naming the source when a visible part of the vehicle
// belongs to no piece.
void checkEveryPixelHasAPiece(const PuzzleSource& source, const Image& vehicle, const std::vector<CutPiece>& pieces);

}  // namespace assetc
