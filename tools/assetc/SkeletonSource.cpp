/*
 * Builds a skeleton's runtime files from a folder of JSON and pictures. buildSkeleton gathers one
 * picture per region, from the folder's SVG files and from regions.json, and the names gathered
 * are what the attachments are checked against. The structural check must come before the check
 * for whole drawings, which walks the skins without testing their types again. Packing and writing
 * come last, so a source that fails a check writes no output.
 */
#include "assetc/SkeletonSource.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "assetc/AtlasPacker.h"
#include "assetc/BuildError.h"
#include "assetc/DrawingCoverage.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/SvgRasteriser.h"
#include "assetc/VehicleDrawing.h"

namespace assetc {

namespace fs = std::filesystem;

// Walks bones, then slots, then skins, since each stage looks names up in the set filled by the
// one before. Slots and skins are optional, but without slots any slot named in a skin is unknown
// and stops the build.
void checkSkeletonJson(const std::string& text, const std::string& file, const std::set<std::string>& regions) {
  rapidjson::Document doc = parseJsonText(text, file);
  if (!doc.IsObject()) throw BuildError(file, "a skeleton is a JSON object");
  const auto& bones = requireMember(doc, "bones", file);
  if (!bones.IsArray() || bones.Empty()) throw BuildError(file, "\"bones\" must be a non-empty list");
  std::set<std::string> boneNames;
  for (const auto& bone : bones.GetArray()) {
    const std::string name = requireString(bone, "name", file);
    if (bone.HasMember("parent")) {
      const std::string parent = requireString(bone, "parent", file);
      // Only bones already read are in the set, so one pass over the list proves that parents come
      // first. It also rules out cycles: a bone that names itself as parent is refused, because
      // its own name is inserted further down.
      if (!boneNames.count(parent)) {
        throw BuildError(file, "bone \"" + name + "\" names parent \"" + parent + "\", which is not listed before it");
      }
    }
    if (!boneNames.insert(name).second) throw BuildError(file, "two bones are named \"" + name + "\"");
  }
  std::set<std::string> slotNames;
  if (doc.HasMember("slots")) {
    if (!doc["slots"].IsArray()) throw BuildError(file, "\"slots\" must be a list");
    for (const auto& slot : doc["slots"].GetArray()) {
      const std::string name = requireString(slot, "name", file);
      const std::string bone = requireString(slot, "bone", file);
      if (!boneNames.count(bone)) throw BuildError(file, "slot \"" + name + "\" names the unknown bone \"" + bone + "\"");
      slotNames.insert(name);
    }
  }
  if (doc.HasMember("skins")) {
    const auto& skins = doc["skins"];
    if (!skins.IsObject()) throw BuildError(file, "\"skins\" must be an object");
    for (const auto& skin : skins.GetObject()) {
      if (!skin.value.IsObject()) throw BuildError(file, "a skin maps slot names to attachments");
      for (const auto& slot : skin.value.GetObject()) {
        if (!slot.value.IsObject()) throw BuildError(file, "a skin's slot maps attachment names to attachments");
        if (!slotNames.count(slot.name.GetString())) {
          throw BuildError(file, std::string("skin \"") + skin.name.GetString() + "\" names the unknown slot \"" +
                                     slot.name.GetString() + "\"");
        }
        for (const auto& attachment : slot.value.GetObject()) {
          if (!attachment.value.IsObject()) throw BuildError(file, "an attachment is a JSON object");
          // An attachment without "region" uses its own name: "wheel" with no region needs a
          // picture called "wheel", while "wheel" with region "tyre" needs "tyre". regionsBySkin
          // resolves names the same way, and the two must stay in step.
          const std::string region = stringOr(attachment.value, "region", attachment.name.GetString(), file);
          if (!regions.count(region)) {
            throw BuildError(file, "attachment \"" + std::string(attachment.name.GetString()) +
                                       "\" needs the picture \"" + region + ".svg\"");
          }
        }
      }
    }
  }
}

namespace {

// The regions each skin shows: its own attachments and the default skin's,
// which the runtime falls back to; the default skin alone when it is the
// only one.
std::map<std::string, std::set<std::string>> regionsBySkin(const rapidjson::Document& doc, const std::string& file) {
  // Relies on checkSkeletonJson having accepted the same text: GetObject is called here without
  // checking that the values are objects.
  std::map<std::string, std::set<std::string>> shown;
  if (!doc.HasMember("skins")) return shown;
  for (const auto& skin : doc["skins"].GetObject()) {
    std::set<std::string>& regions = shown[skin.name.GetString()];
    for (const auto& slot : skin.value.GetObject()) {
      for (const auto& attachment : slot.value.GetObject()) {
        regions.insert(stringOr(attachment.value, "region", attachment.name.GetString(), file));
      }
    }
  }
  const auto fallback = shown.find("default");
  if (fallback != shown.end() && shown.size() > 1) {
    for (auto& [name, regions] : shown) regions.insert(fallback->second.begin(), fallback->second.end());
    // Dropped once its regions are merged into the others. Tested alone, it would be blamed for
    // parts that only the other skins supply. With default {body} and red {door}, what remains is
    // red {body, door}.
    shown.erase(fallback);
  }
  return shown;
}

// A skin that shows pictures of a drawing shows all of it that is visible:
// a part left out (moved out of the body for a game, say) stops the build.
void checkSkinsShowWholeDrawings(const std::string& text, const std::string& file,
                                 const std::map<std::string, PictureReference>& references,
                                 const std::string& sourceRoot, const std::string& regionsFile) {
  const rapidjson::Document doc = parseJsonText(text, file);
  // Kept across skins, so a drawing that several skins share is loaded once.
  std::map<std::string, VehicleDrawing> drawings;
  for (const auto& [skin, regions] : regionsBySkin(doc, file)) {
    // Groups a skin's regions by the SVG they come from, because a drawing may be spread over
    // several regions and only their union has to be complete. A drawing of which the skin shows
    // nothing gets no entry and is not checked.
    std::map<std::string, std::vector<PictureReference>> takenByDrawing;
    for (const std::string& region : regions) {
      // Regions drawn from the folder's own SVG files are not in references, so they are passed
      // over here.
      const auto reference = references.find(region);
      if (reference != references.end()) takenByDrawing[reference->second.svgPath].push_back(reference->second);
    }
    for (const auto& [svgPath, taken] : takenByDrawing) {
      auto drawing = drawings.find(svgPath);
      if (drawing == drawings.end()) drawing = drawings.emplace(svgPath, VehicleDrawing(sourceRoot + "/" + svgPath)).first;
      const std::vector<std::string> leftOut = visiblePartsLeftOut(drawing->second, taken, regionsFile);
      if (!leftOut.empty()) {
        throw BuildError(file, "skin \"" + skin + "\" shows " + svgPath + " without its part \"" + leftOut.front() +
                                   "\" (take it in a region of " + regionsFile + ")");
      }
    }
  }
}

}  // namespace

// Steps run in the order gather, check, pack, write. The region name is the key throughout: it is
// the SVG's stem or the key in regions.json, then the name an attachment asks for, then the frame
// name in the atlas.
void buildSkeleton(const std::string& folder, const std::string& sourceRoot, const std::string& root,
                   const std::string& outputBase) {
  const std::string jsonPath = folder + "/skeleton.json";
  // Directory iteration has no fixed order. The sorted map gives the packer its inputs in the same
  // order on every machine.
  std::map<std::string, Image> pictures;  // region -> its picture, in name order
  std::map<std::string, PictureReference> references;  // region -> what regions.json names for it
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The stem becomes the region name, so "wheel.svg" supplies "wheel". Files with other
    // extensions, the two JSON files among them, are skipped.
    if (entry.path().extension() == ".svg") pictures[entry.path().stem().string()] = rasteriseSvgFile(entry.path().string());
  }
  const std::string regionsPath = folder + "/regions.json";
  if (fs::exists(regionsPath)) {
    const rapidjson::Document regionsDoc = readJsonFile(regionsPath);
    if (!regionsDoc.IsObject()) throw BuildError(regionsPath, "regions.json maps region names to pictures");
    for (const auto& m : regionsDoc.GetObject()) {
      const PictureReference reference = readPictureReference(m.value, regionsPath);
      // Catches a region that is both an SVG in the folder and a key in regions.json, and also a
      // key written twice in regions.json.
      if (pictures.count(m.name.GetString())) {
        throw BuildError(regionsPath, std::string("region \"") + m.name.GetString() + "\" has two pictures");
      }
      pictures[m.name.GetString()] = drawPictureReference(reference, sourceRoot, regionsPath);
      references[m.name.GetString()] = reference;
    }
  }
  std::set<std::string> regions;
  std::vector<AtlasInput> inputs;
  for (auto& [region, picture] : pictures) {
    regions.insert(region);
    // The image is moved out, so after this loop the map holds only emptied pictures; use inputs
    // from here on.
    inputs.push_back(AtlasInput{region, std::move(picture)});
  }
  // Kept as text because the very same string is checked twice and then written out unchanged as
  // the runtime's JSON.
  const std::string text = readTextFile(jsonPath);
  checkSkeletonJson(text, jsonPath, regions);
  checkSkinsShowWholeDrawings(text, jsonPath, references, sourceRoot, regionsPath);
  // Placed after the checks, so a skeleton whose attachments lack pictures is told which one is
  // missing first. This line is reached with no pictures only when no attachment asks for one.
  if (inputs.empty()) throw BuildError(jsonPath, "the skeleton folder holds no SVG pictures");

  AtlasPackDef def;
  // With trimming on, a frame could be smaller than its picture and the atlas would need offsets,
  // which the text below does not write.
  def.trim = false;
  const Atlas atlas = packAtlas(inputs, jsonPath, def);
  const fs::path base = fs::path(root) / outputBase;
  // For the output base "res/Spine/sun" the page is "sun.png". The atlas names it without a
  // folder, so the two files must stay side by side.
  const std::string page = base.filename().string() + ".png";
  // The skeleton tools' standard atlas: the page, then each region's bounds
  // (untrimmed and upright, so no offsets and no turn).
  std::string atlasText = page + "\n\tsize: " + std::to_string(atlas.texture.width) + ", " +
                          std::to_string(atlas.texture.height) + "\n\tfilter: Linear, Linear\n";
  for (const AtlasFrame& frame : atlas.frames) {
    atlasText += frame.name + "\n\tbounds: " + std::to_string(frame.rect.x) + ", " + std::to_string(frame.rect.y) +
                 ", " + std::to_string(frame.rect.width) + ", " + std::to_string(frame.rect.height) + "\n";
  }
  writePng(atlas.texture, (base.parent_path() / page).string());
  // The extension is appended to the string rather than replaced on the path, so a base name that
  // contains a dot keeps all of it.
  writeTextFile(base.string() + ".atlas", atlasText);
  writeTextFile(base.string() + ".json", text);
}

}  // namespace assetc
