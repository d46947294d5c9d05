#pragma once
// The puzzle compiler: from a PuzzleSource to "res/CSB_Puzzle/<vehicle>.csb"
// and its pictures ("res/CSB_Puzzle/<vehicle>/<piece>.png", the outline
// "<piece>_sd.png" and the vehicle's faint ghost "shadow.png").
//
// The document's root is a 1334 x 750 node; its children are the tray
// ("BG_CHOOSE" with the decorations 76 to 79, "CHOOSE_TABLE"),
// "Vehicle_Shadow", "SpritePar" (the exhaust), the outlines tagged 111 to
// 110+N at the assembled places and the pieces tagged 1 to N in tray order,
// each group waiting 618 x k units below its tray places.
//
// The build refuses a puzzle a child could not finish or would see wrongly:
// a piece under 80 units on a side, a vehicle outside the band every screen
// shows, a piece that touches its own outline while it still lies in the
// tray (a tap would place it), and two overlapping pieces whose stacking in
// the game (their z-order, or the order they are placed in when the z-orders
// are equal) could differ from the drawing.

#include <string>

#include "assetc/PuzzleLayout.h"
#include "assetc/PuzzleSource.h"

namespace assetc {

// The tray pictures ("Shadow/1.png", "Shadow/2.png", "Shadow/4.png") must be
// in the asset root already.
void buildPuzzle(const PuzzleSource& source, const std::string& assetRoot, const TrayGeometry& tray = {});

}  // namespace assetc
