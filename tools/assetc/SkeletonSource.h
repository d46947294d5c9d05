#pragma once
// A skeleton source is a folder: skeleton.json (bones, slots, skins,
// animations) and one SVG per atlas region, "<region>.svg". Pictures drawn
// for something else are named in an optional regions.json instead of
// copied: { "Car": "vehicles/Car.svg#body" } (below assets/; a whole
// drawing or one of its parts, see VehicleDrawing.h). The
// compiler checks that every attachment's region has a picture, that every
// slot's bone exists and that a skin showing pictures of a drawing leaves
// out none of its visible parts (DrawingCoverage.h), then writes
// <name>.json, <name>.atlas and the page <name>.png.

#include <set>
#include <string>

namespace assetc {

// outputBase is the path without extension under the asset root, e.g.
// "res/Spine/sun" for res/Spine/sun.json, .atlas and .png.
void buildSkeleton(const std::string& folder, const std::string& sourceRoot, const std::string& root,
                   const std::string& outputBase);

// The checks alone, on the JSON text and the region names that exist.
void checkSkeletonJson(const std::string& text, const std::string& nameForErrors,
                       const std::set<std::string>& regions);

}  // namespace assetc
