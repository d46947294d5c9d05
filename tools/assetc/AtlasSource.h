#pragma once
// An atlas source is a folder of SVG files plus atlas.json:
//
//   { "plist": "Plist/VEHICLE.plist", "texture": "Plist/VEHICLE.png",
//     "pictures": { "Car": "vehicles/Car.svg" } }
//
// Each SVG "<name>.svg" becomes the frame "<name>.png"; "pictures" adds
// frames drawn elsewhere below the source root (a whole drawing or one of
// its parts, see VehicleDrawing.h), so that a picture is drawn once. A
// texture whose name ends in ".pvr.ccz" is written in the encrypted
// container. "decodeOnFirstUse": true marks an atlas that the game seldom
// draws: its texture is decoded when a frame of it is first drawn, not
// when the atlas is loaded (the first draw then pays the decode).

#include <string>
#include <utility>
#include <vector>

#include "assetc/AtlasPacker.h"
#include "assetc/VehicleDrawing.h"

namespace assetc {

struct AtlasSource {
  std::string folder;
  std::string sourceRoot;
  std::string plistPath;    // relative to the asset root
  std::string texturePath;  // relative to the asset root
  std::vector<std::string> svgFiles;  // sorted, for a stable packing
  std::vector<std::pair<std::string, PictureReference>> pictures;  // frame name without .png, in file order
  bool decodeOnFirstUse = false;
};

AtlasSource readAtlasSource(const std::string& folder, const std::string& sourceRoot);
Atlas rasteriseAndPack(const AtlasSource& source);

}  // namespace assetc
