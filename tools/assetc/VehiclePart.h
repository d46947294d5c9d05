#pragma once
// A game's picture of one part of a vehicle: one named group of a drawing
// in the vehicle library, drawn at the game's scale and cropped to what it
// shows, so that a wheel turns about its own centre and a door's box is the
// door. The source is a small JSON file:
//
//   { "vehicle": "vehicles/Bus.svg", "group": "wheel1", "scale": 1.6 }
//
// with the vehicle's path below the source root. A part that turns about
// an axis the picture looks along (a mixer's drum) is drawn at a moment of
// its turn with
//
//   "slide": { "group": "drum_fins", "by": 23.3, "every": 70, "inside": "drum_shell" }
//
// which moves the nested group by `by` units to the right, repeats it every
// `every` units so that what leaves at one end comes back at the other, and
// keeps it inside the element `inside`: the fins travel along the drum.

#include <optional>
#include <string>

#include "assetc/Image.h"

namespace assetc {

struct VehiclePartSlide {
  std::string group;   // a group nested in the part, holding no ids
  double by = 0;       // drawing units to the right
  double every = 0;    // the repeat, above 0
  std::string inside;  // the id of the shape that clips the slid group
};

struct VehiclePartSource {
  std::string vehiclePath;  // below the source root
  std::string group;
  double scale = 1.0;
  std::optional<VehiclePartSlide> slide;
};

// The drawing's text with `slide` applied; throws BuildError naming
// `drawing` when the groups are not there or the group holds ids.
std::string slideGroup(const std::string& svg, const VehiclePartSlide& slide, const std::string& drawing);

VehiclePartSource readVehiclePartSource(const std::string& path);
// Throws BuildError naming the drawing when it lacks the group or the
// group draws nothing.
Image drawVehiclePart(const VehiclePartSource& part, const std::string& sourceRoot);

}  // namespace assetc
