#pragma once
// A game's picture of one part of a vehicle: one named group of a drawing
// in the vehicle library, drawn at the game's scale and cropped to what it
// shows, so that a wheel turns about its own centre and a door's box is the
// door. The source is a small JSON file:
//
//   { "vehicle": "vehicles/Bus.svg", "group": "wheel1", "scale": 1.6 }
//
// with the vehicle's path below the source root.

#include <string>

#include "assetc/Image.h"

namespace assetc {

struct VehiclePartSource {
  std::string vehiclePath;  // below the source root
  std::string group;
  double scale = 1.0;
};

VehiclePartSource readVehiclePartSource(const std::string& path);
// Throws BuildError naming the drawing when it lacks the group or the
// group draws nothing.
Image drawVehiclePart(const VehiclePartSource& part, const std::string& sourceRoot);

}  // namespace assetc
