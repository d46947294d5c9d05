/*
 * Reads the definition of an atlas folder and draws its pictures into a packed atlas.
 * readAtlasSource only collects paths, references and options; rasteriseAndPack later does the
 * drawing and hands the images to packAtlas. Both report errors against the folder's atlas.json.
 */
#include "assetc/AtlasSource.h"

#include <algorithm>
#include <filesystem>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/SvgRasteriser.h"

namespace assetc {

namespace fs = std::filesystem;

AtlasSource readAtlasSource(const std::string& folder, const std::string& sourceRoot) {
  const std::string definition = folder + "/atlas.json";
  rapidjson::Document doc = readJsonFile(definition);
  AtlasSource source;
  source.folder = folder;
  source.sourceRoot = sourceRoot;
  source.plistPath = requireString(doc, "plist", definition);
  source.texturePath = requireString(doc, "texture", definition);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".svg") source.svgFiles.push_back(entry.path().string());
  }
  // Directory iteration has no fixed order, so without the sort the frame order could differ
  // between machines.
  std::sort(source.svgFiles.begin(), source.svgFiles.end());
  if (doc.HasMember("pictures")) {
    if (!doc["pictures"].IsObject()) throw BuildError(definition, "\"pictures\" maps frame names to pictures");
    for (const auto& m : doc["pictures"].GetObject()) {
      source.pictures.emplace_back(m.name.GetString(), readPictureReference(m.value, definition));
    }
  }
  if (doc.HasMember("decodeOnFirstUse")) {
    if (!doc["decodeOnFirstUse"].IsBool()) throw BuildError(definition, "\"decodeOnFirstUse\" is true or false");
    source.decodeOnFirstUse = doc["decodeOnFirstUse"].GetBool();
  }
  // Checked after both kinds of picture are gathered, since either alone is enough. packAtlas
  // would accept an empty list and return a texture without frames.
  if (source.svgFiles.empty() && source.pictures.empty()) {
    throw BuildError(definition, "the atlas folder holds no SVG pictures and names none");
  }
  return source;
}

Atlas rasteriseAndPack(const AtlasSource& source) {
  const std::string definition = source.folder + "/atlas.json";
  std::vector<AtlasInput> inputs;
  for (const std::string& svg : source.svgFiles) {
    inputs.push_back(AtlasInput{fs::path(svg).stem().string() + ".png", rasteriseSvgFile(svg)});
  }
  for (const auto& [name, reference] : source.pictures) {
    // Both kinds share one set of frame names: Car.svg in the folder and a "Car" entry under
    // pictures both become Car.png, and packAtlas then throws.
    inputs.push_back(AtlasInput{name + ".png", drawPictureReference(reference, source.sourceRoot, definition)});
  }
  return packAtlas(inputs, definition);
}

}  // namespace assetc
