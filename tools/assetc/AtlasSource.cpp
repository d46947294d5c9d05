#include "assetc/AtlasSource.h"

#include <algorithm>
#include <filesystem>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

namespace fs = std::filesystem;

AtlasSource readAtlasSource(const std::string& folder) {
  const std::string definition = folder + "/atlas.json";
  rapidjson::Document doc = readJsonFile(definition);
  AtlasSource source;
  source.folder = folder;
  source.plistPath = requireString(doc, "plist", definition);
  source.texturePath = requireString(doc, "texture", definition);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".svg") source.svgFiles.push_back(entry.path().string());
  }
  std::sort(source.svgFiles.begin(), source.svgFiles.end());
  if (source.svgFiles.empty()) throw BuildError(definition, "the atlas folder holds no SVG pictures");
  return source;
}

Atlas rasteriseAndPack(const AtlasSource& source) {
  std::vector<AtlasInput> inputs;
  for (const std::string& svg : source.svgFiles) {
    inputs.push_back(AtlasInput{fs::path(svg).stem().string() + ".png", rasteriseSvgFile(svg)});
  }
  return packAtlas(inputs, source.folder + "/atlas.json");
}

}  // namespace assetc
