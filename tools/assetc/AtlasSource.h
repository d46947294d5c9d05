#pragma once
// An atlas source is a folder of SVG files plus atlas.json:
//
//   { "plist": "Plist/VEHICLE.plist", "texture": "Plist/VEHICLE.png" }
//
// Each SVG "<name>.svg" becomes the frame "<name>.png". A texture whose name
// ends in ".pvr.ccz" is written in the encrypted container.

#include <string>
#include <vector>

#include "assetc/AtlasPacker.h"

namespace assetc {

struct AtlasSource {
  std::string folder;
  std::string plistPath;    // relative to the asset root
  std::string texturePath;  // relative to the asset root
  std::vector<std::string> svgFiles;  // sorted, for a stable packing
};

AtlasSource readAtlasSource(const std::string& folder);
Atlas rasteriseAndPack(const AtlasSource& source);

}  // namespace assetc
