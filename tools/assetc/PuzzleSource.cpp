#include "assetc/PuzzleSource.h"

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzleLayout.h"

namespace assetc {

namespace {

const std::set<std::string> kNotDrawn = {"title", "desc", "defs", "metadata"};

std::string joined(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

void readPieces(PuzzleSource& source) {
  pugi::xml_document doc;
  if (!doc.load_string(source.svgText.c_str())) throw BuildError(source.svgPath, "broken SVG");
  const pugi::xml_node svg = doc.child("svg");
  if (svg.attribute("width").as_double() != 1334 || svg.attribute("height").as_double() != 750) {
    throw BuildError(source.svgPath, "a puzzle is drawn on the 1334 x 750 screen (width and height)");
  }
  std::set<std::string> seen;
  for (pugi::xml_node child : svg.children()) {
    if (child.type() != pugi::node_element || kNotDrawn.count(child.name())) continue;
    const std::string id = child.attribute("id").as_string();
    if (std::string(child.name()) != "g" || id.empty()) {
      throw BuildError(source.svgPath, std::string("everything drawn belongs to a piece: a top-level <") +
                                           child.name() + "> is not a group with an id");
    }
    if (!seen.insert(id).second) throw BuildError(source.svgPath, "two pieces are named \"" + id + "\"");
    source.drawOrder.push_back(id);
  }
}

void readSettings(PuzzleSource& source, const std::string& jsonPath) {
  const rapidjson::Document doc = readJsonFile(jsonPath);
  if (!doc.IsObject()) throw BuildError(jsonPath, "a puzzle's settings are a JSON object");
  const auto& tray = requireMember(doc, "tray", jsonPath);
  if (!tray.IsArray()) throw BuildError(jsonPath, "\"tray\" must be a list of groups of piece names");
  for (const auto& group : tray.GetArray()) {
    if (!group.IsArray()) throw BuildError(jsonPath, "\"tray\" must be a list of groups of piece names");
    source.groups.emplace_back();
    for (const auto& name : group.GetArray()) {
      if (!name.IsString()) throw BuildError(jsonPath, "\"tray\" must be a list of groups of piece names");
      source.groups.back().emplace_back(name.GetString());
    }
  }
  if (doc.HasMember("zOrder")) {
    if (!doc["zOrder"].IsObject()) throw BuildError(jsonPath, "\"zOrder\" must map piece names to integers");
    for (const auto& m : doc["zOrder"].GetObject()) {
      if (!m.value.IsInt()) throw BuildError(jsonPath, "\"zOrder\" must map piece names to integers");
      source.zOrders[m.name.GetString()] = m.value.GetInt();
    }
  }
  source.otherZOrder = static_cast<int>(numberOr(doc, "otherZOrder", 0, jsonPath));
  source.heldScale = static_cast<float>(numberOr(doc, "heldScale", 1, jsonPath));
  const auto& smoke = requireMember(doc, "smoke", jsonPath);
  if (!smoke.IsArray() || smoke.Size() != 2 || !smoke[0].IsNumber() || !smoke[1].IsNumber()) {
    throw BuildError(jsonPath, "\"smoke\" must be a point [x, y]");
  }
  source.smokeX = smoke[0].GetFloat();
  source.smokeY = smoke[1].GetFloat();
}

void checkAgreement(const PuzzleSource& source, const std::string& jsonPath) {
  const int expected = puzzlePieceCount(source.vehicle);
  if (expected == 0) throw BuildError(source.svgPath, "\"" + source.vehicle + "\" is not a vehicle of the game");
  if (static_cast<int>(source.drawOrder.size()) != expected) {
    throw BuildError(source.svgPath, source.vehicle + " has " + std::to_string(expected) + " pieces, the drawing " +
                                         std::to_string(source.drawOrder.size()));
  }
  std::vector<int> sizes;
  for (const auto& group : source.groups) sizes.push_back(static_cast<int>(group.size()));
  const std::vector<int> gameSizes = puzzleGroupSizes(source.vehicle, expected);
  if (sizes != gameSizes) {
    throw BuildError(jsonPath, "the game offers groups of " + joined(gameSizes) + " pieces, the tray lists " +
                                   joined(sizes));
  }
  const std::set<std::string> pieces(source.drawOrder.begin(), source.drawOrder.end());
  std::set<std::string> listed;
  for (const std::string& name : source.trayOrder()) {
    if (!pieces.count(name)) throw BuildError(jsonPath, "the tray names \"" + name + "\", which is not a piece");
    if (!listed.insert(name).second) throw BuildError(jsonPath, "the tray lists \"" + name + "\" twice");
  }
  for (const auto& [name, z] : source.zOrders) {
    if (!pieces.count(name)) throw BuildError(jsonPath, "\"zOrder\" names \"" + name + "\", which is not a piece");
  }
}

}  // namespace

std::vector<std::string> PuzzleSource::trayOrder() const {
  std::vector<std::string> order;
  for (const auto& group : groups) order.insert(order.end(), group.begin(), group.end());
  return order;
}

int PuzzleSource::zOrderOf(const std::string& piece) const {
  auto found = zOrders.find(piece);
  return found == zOrders.end() ? otherZOrder : found->second;
}

PuzzleSource readPuzzleSource(const std::string& svgPath, const std::string& jsonPath) {
  PuzzleSource source;
  source.vehicle = std::filesystem::path(svgPath).stem().string();
  source.svgPath = svgPath;
  source.svgText = readTextFile(svgPath);
  readPieces(source);
  readSettings(source, jsonPath);
  checkAgreement(source, jsonPath);
  return source;
}

}  // namespace assetc
