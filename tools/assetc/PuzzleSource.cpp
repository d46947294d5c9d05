/*
 * Turns the JSON source of one vehicle puzzle into a PuzzleSource whose pieces, tray and depths
 * agree with each other and with the layout looked up for that vehicle. One PuzzleSource is handed
 * from step to step: the drawing step fills in placement and pieces, the settings step the tray
 * and depths, and the agreement step compares the two. That comparison must run last, because it
 * needs pieces and tray together. A fault found by these steps is thrown as a BuildError carrying
 * the JSON's path, so a caller gets a checked source or none.
 */
#include "assetc/PuzzleSource.h"

#include <filesystem>
#include <set>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzleLayout.h"
#include "assetc/VehicleDrawing.h"

namespace assetc {

namespace {

// Numbers as error text: {3, 3, 1} becomes "3, 3, 1". The separator depends on whether text is
// still empty, so none leads the list.
std::string joined(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

// A missing key and an empty list give the same empty result; readPiece relies on this to treat
// both as "takes no named parts". The key goes into the message because "take" and "leaveOut"
// share this reader.
std::vector<std::string> partList(const rapidjson::Value& piece, const char* key, const std::string& jsonPath) {
  std::vector<std::string> parts;
  if (!piece.HasMember(key)) return parts;
  if (!piece[key].IsArray()) throw BuildError(jsonPath, std::string("\"") + key + "\" must be a list of part names");
  for (const auto& part : piece[key].GetArray()) {
    if (!part.IsString()) throw BuildError(jsonPath, std::string("\"") + key + "\" must be a list of part names");
    parts.emplace_back(part.GetString());
  }
  return parts;
}

PuzzlePieceSource readPiece(const rapidjson::Value& piece, const VehicleDrawing& drawing, const std::string& jsonPath) {
  PuzzlePieceSource out;
  out.name = requireString(piece, "name", jsonPath);
  if (out.name.empty()) throw BuildError(jsonPath, "a piece needs a name");
  // From here on the id is what messages, the tray and "zOrder" go by; the node name stands in for
  // it when no id is given.
  out.id = piece.HasMember("id") ? requireString(piece, "id", jsonPath) : out.name;
  if (out.id.empty()) throw BuildError(jsonPath, "piece \"" + out.name + "\" has an empty id");
  out.take = partList(piece, "take", jsonPath);
  // Checked against the drawing while it is still loaded, so a misspelt part is reported with the
  // JSON's path.
  for (const std::string& part : out.take) drawing.requirePart(part, jsonPath);
  if (piece.HasMember("clip")) {
    const auto& clip = piece["clip"];
    const std::string wrong = "\"clip\" of \"" + out.id + "\" must be [x, y, width, height] with a positive size";
    if (!clip.IsArray() || clip.Size() != 4) throw BuildError(jsonPath, wrong);
    for (unsigned i = 0; i < 4; ++i) {
      if (!clip[i].IsNumber()) throw BuildError(jsonPath, wrong);
      out.clip[i] = clip[i].GetFloat();
    }
    // A width or height of zero or less would keep nothing of the drawing; x and y may be
    // negative.
    if (out.clip[2] <= 0.f || out.clip[3] <= 0.f) throw BuildError(jsonPath, wrong);
    out.clipped = true;
  }
  // With neither a part nor a clip, the piece would be everything no other piece takes, uncut. A
  // clip alone is enough, as for a piece that is just a rectangle of what is left over.
  if (out.take.empty() && !out.clipped) {
    throw BuildError(jsonPath, "piece \"" + out.id + "\" names neither the parts it takes nor a clip");
  }
  return out;
}

// The drawing object lives only as long as this call; its path and text are stored in the source
// for later use. Needs source.jsonPath set beforehand, as the messages are built from it.
void readDrawing(PuzzleSource& source, const rapidjson::Document& doc, const std::string& sourceRoot) {
  const std::string& jsonPath = source.jsonPath;
  const VehicleDrawing drawing(sourceRoot + "/" + requireString(doc, "drawing", jsonPath));
  source.drawingPath = drawing.path();
  source.drawingText = drawing.text();
  const auto& place = requireMember(doc, "place", jsonPath);
  // The array test and the size test come first, since RapidJSON asserts on indexing a value that
  // is not an array or is too short.
  if (!place.IsArray() || place.Size() != 3 || !place[0].IsNumber() || !place[1].IsNumber() || !place[2].IsNumber() ||
      place[2].GetFloat() <= 0.f) {
    throw BuildError(jsonPath, "\"place\" must be [x, y, scale] with a positive scale");
  }
  source.placeX = place[0].GetFloat();
  source.placeY = place[1].GetFloat();
  source.placeScale = place[2].GetFloat();
  source.leaveOut = partList(doc, "leaveOut", jsonPath);
  for (const std::string& part : source.leaveOut) drawing.requirePart(part, jsonPath);

  const auto& pieces = requireMember(doc, "pieces", jsonPath);
  if (!pieces.IsArray()) throw BuildError(jsonPath, "\"pieces\" must be a list of pieces");
  // Uniqueness is asked of ids, not of names: twins may share a node name, but the tray and
  // "zOrder" could not tell two equal ids apart.
  std::set<std::string> seen;
  for (const auto& piece : pieces.GetArray()) {
    source.pieces.push_back(readPiece(piece, drawing, jsonPath));
    const std::string& id = source.pieces.back().id;
    if (!seen.insert(id).second) throw BuildError(jsonPath, "two pieces have the id \"" + id + "\"");
  }
}

void readSettings(PuzzleSource& source, const rapidjson::Document& doc) {
  const std::string& jsonPath = source.jsonPath;
  const auto& tray = requireMember(doc, "tray", jsonPath);
  if (!tray.IsArray()) throw BuildError(jsonPath, "\"tray\" must be a list of groups of piece names");
  for (const auto& group : tray.GetArray()) {
    if (!group.IsArray()) throw BuildError(jsonPath, "\"tray\" must be a list of groups of piece names");
    // The group is added before its names are read, so an empty group still counts as a group of
    // size 0 when checkAgreement compares the sizes.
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
      // If a key occurs twice in the JSON object, the later value replaces the earlier one.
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

// Runs the coarse comparisons first, piece count and then group sizes, so that a wrong total is
// reported before single names are looked at.
void checkAgreement(const PuzzleSource& source) {
  const std::string& jsonPath = source.jsonPath;
  const int expected = puzzlePieceCount(source.vehicle);
  // A count of 0 stands for a vehicle the layout does not know, which usually means the JSON file
  // is misnamed, as the vehicle is taken from its file name.
  if (expected == 0) throw BuildError(jsonPath, "\"" + source.vehicle + "\" is not a vehicle of the game");
  if (static_cast<int>(source.pieces.size()) != expected) {
    throw BuildError(jsonPath, source.vehicle + " has " + std::to_string(expected) + " pieces, the source " +
                                   std::to_string(source.pieces.size()));
  }
  std::vector<int> sizes;
  for (const auto& group : source.groups) sizes.push_back(static_cast<int>(group.size()));
  const std::vector<int> gameSizes = puzzleGroupSizes(source.vehicle, expected);
  // Compares number of groups, their sizes and their order at once: a tray of 3, 1, 3 does not
  // match a game that offers 3, 3, 1.
  if (sizes != gameSizes) {
    throw BuildError(jsonPath, "the game offers groups of " + joined(gameSizes) + " pieces, the tray lists " +
                                   joined(sizes));
  }
  std::set<std::string> pieces;
  for (const PuzzlePieceSource& piece : source.pieces) pieces.insert(piece.id);
  std::set<std::string> listed;
  // No unknown name and no repeat, together with the sizes matched above, means that each piece is
  // listed once, provided the game's group sizes add up to its piece count.
  for (const std::string& name : source.trayOrder()) {
    if (!pieces.count(name)) throw BuildError(jsonPath, "the tray names \"" + name + "\", which is not a piece");
    if (!listed.insert(name).second) throw BuildError(jsonPath, "the tray lists \"" + name + "\" twice");
  }
  for (const auto& [name, z] : source.zOrders) {
    if (!pieces.count(name)) throw BuildError(jsonPath, "\"zOrder\" names \"" + name + "\", which is not a piece");
  }
  std::map<std::string, const PuzzlePieceSource*> firstOfName;
  for (const PuzzlePieceSource& piece : source.pieces) {
    // emplace leaves an existing entry alone, so this yields the first piece of the name, or the
    // piece itself if it is the first. The pointers stay valid because source.pieces does not
    // change here.
    const PuzzlePieceSource* first = firstOfName.emplace(piece.name, &piece).first->second;
    // Compares the effective depths, defaults included. If one twin has 8 in "zOrder" and the
    // other is not listed while "otherZOrder" is 0, then 8 differs from 0 and the source is
    // refused.
    if (source.zOrderOf(first->id) != source.zOrderOf(piece.id)) {
      throw BuildError(jsonPath, "pieces \"" + first->id + "\" and \"" + piece.id + "\" share the name \"" +
                                     piece.name + "\" but not their z-order; the game gives a name one depth");
    }
  }
}

}  // namespace

// Flattens the groups without reordering: [["a", "b"], ["c"]] gives a, b, c.
std::vector<std::string> PuzzleSource::trayOrder() const {
  std::vector<std::string> order;
  for (const auto& group : groups) order.insert(order.end(), group.begin(), group.end());
  return order;
}

// Takes a piece's id, not its node name. An unknown id is no error here and gets otherZOrder.
int PuzzleSource::zOrderOf(const std::string& piece) const {
  auto found = zOrders.find(piece);
  return found == zOrders.end() ? otherZOrder : found->second;
}

PuzzleSource readPuzzleSource(const std::string& jsonPath, const std::string& sourceRoot) {
  PuzzleSource source;
  // The vehicle comes from the file name without folder and extension: "assets/puzzles/Bus.json"
  // gives "Bus". Renaming the file therefore changes which layout the source is checked against.
  source.vehicle = std::filesystem::path(jsonPath).stem().string();
  source.jsonPath = jsonPath;
  const rapidjson::Document doc = readJsonFile(jsonPath);
  if (!doc.IsObject()) throw BuildError(jsonPath, "a puzzle's source is a JSON object");
  readDrawing(source, doc, sourceRoot);
  readSettings(source, doc);
  checkAgreement(source);
  return source;
}

}  // namespace assetc
