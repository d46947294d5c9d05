#pragma once
// The parts of a library vehicle as a game places them: every part of
// assets/vehicles/<Name>.svg becomes the frame "<Name>_<part>.png" of the
// atlas Vehicles/<Name>.plist (texture Vehicles/<Name>.png), and
// Vehicles/<Name>.json says where each part sits in the drawing:
//
//   { "width": 460, "height": 300,
//     "parts": { "wheel1": { "x": 130, "y": 68, "width": 94, "height": 94 }, ... } }
//
// x and y are the centre of the part's visible pixels, from the drawing's
// bottom-left corner, y up. Frames are trimmed but keep the drawing's size
// and centre, so sprites of all parts placed at one point assemble the
// vehicle; a part that turns gets its anchor at (x / width, y / height).
// Parts that draw nothing on the canvas (the train's wagons, which lie left
// of it for the puzzle) are not in the atlas.

#include <string>

namespace assetc {

void buildVehicleParts(const std::string& drawingPath, const std::string& assetRoot);

}  // namespace assetc
