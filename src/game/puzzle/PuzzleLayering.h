#pragma once
// The local z-order a dropped piece takes, by vehicle and piece name, so
// that parts that overlap in the finished vehicle stack the right way
// (a wheel over the body, a cab over the chassis).

#include <optional>
#include <string>

// The z-order for piece `name` of `vehicle`, or nullopt when the piece keeps
// the z-order it has.
std::optional<int> puzzleLayerZOrder(const std::string& vehicle, const std::string& name);

// The size a piece of `vehicle` grows to while a finger holds it (the asset
// build checks the tray with the same number, from the puzzle's source).
// Placed, every piece is back at the size it was cut at.
float puzzleHeldScale(const std::string& vehicle);
