#include "assetc/VehiclePart.h"

#include <filesystem>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

VehiclePartSource readVehiclePartSource(const std::string& path) {
  const rapidjson::Document json = readJsonFile(path);
  VehiclePartSource part;
  part.vehiclePath = requireString(json, "vehicle", path);
  part.group = requireString(json, "group", path);
  part.scale = numberOr(json, "scale", 1.0, path);
  if (!(part.scale > 0 && part.scale <= 8)) throw BuildError(path, "\"scale\" must be above 0 and at most 8");
  return part;
}

Image drawVehiclePart(const VehiclePartSource& part, const std::string& sourceRoot) {
  const std::string drawing = (std::filesystem::path(sourceRoot) / part.vehiclePath).string();
  const Image whole = rasteriseSvgElement(readTextFile(drawing), part.group, drawing, part.scale);
  const PixelBox box = visibleBox(whole);
  if (box.empty()) throw BuildError(drawing, "the group \"" + part.group + "\" draws nothing");
  return cropImage(whole, box);
}

}  // namespace assetc
