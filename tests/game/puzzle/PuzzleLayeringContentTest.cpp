// The game's layering table and held scale against the puzzles: the asset
// build checks each drawing's overlaps with the depths of its own source,
// and the tray with the source's held scale, so the game and the content
// must agree on both, for every vehicle.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzleLayering.h"

namespace {

namespace fs = std::filesystem;

// Each piece of the document's tree (tags 1 to the piece count) with the
// depth the asset build gave it.
void collectPieces(const rapidjson::Value& node, int count, std::vector<std::pair<std::string, int>>& pieces) {
  if (node.HasMember("tag") && node["tag"].IsInt() && node["tag"].GetInt() >= 1 && node["tag"].GetInt() <= count &&
      node.HasMember("name") && node["name"].IsString()) {
    const int depth = node.HasMember("zOrder") && node["zOrder"].IsInt() ? node["zOrder"].GetInt() : 0;
    pieces.emplace_back(node["name"].GetString(), depth);
  }
  if (node.HasMember("children") && node["children"].IsArray())
    for (const auto& child : node["children"].GetArray()) collectPieces(child, count, pieces);
}

// The JSON object in the file; a null document when it cannot be read.
rapidjson::Document readJson(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document document;
  document.Parse(text.str().c_str());
  if (document.HasParseError() || !document.IsObject()) document.SetNull();
  return document;
}

class PuzzleLayeringContentTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PuzzleLayeringContentTest, BuiltDepthsAreTheGamesDepths) {
  const std::string& vehicle = GetParam();
  const rapidjson::Document document = readJson(fs::path(TG_ASSET_ROOT) / "res/CSB_Puzzle" / (vehicle + ".csb"));
  ASSERT_TRUE(document.IsObject() && document.HasMember("root")) << vehicle;

  const int count = AudioManager::_listVehicleCount[static_cast<size_t>(AudioManager::vehicleIndex(vehicle))];
  std::vector<std::pair<std::string, int>> pieces;
  collectPieces(document["root"], count, pieces);
  EXPECT_EQ(pieces.size(), static_cast<size_t>(count));
  for (const auto& [name, depth] : pieces)
    EXPECT_EQ(puzzleLayerZOrder(vehicle, name).value_or(0), depth) << vehicle << " piece " << name;
}

// The asset build checks the tray with the held scale of the puzzle's
// source; the game grows a held piece by its own number.
TEST_P(PuzzleLayeringContentTest, SourceHeldScaleIsTheGames) {
  const std::string& vehicle = GetParam();
  const rapidjson::Document source = readJson(fs::path(TG_SOURCE_DIR) / "assets/puzzles" / (vehicle + ".json"));
  ASSERT_TRUE(source.IsObject()) << vehicle;
  const float held = source.HasMember("heldScale") && source["heldScale"].IsNumber() ? source["heldScale"].GetFloat() : 1.f;
  EXPECT_FLOAT_EQ(puzzleHeldScale(vehicle), held) << vehicle;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, PuzzleLayeringContentTest, ::testing::ValuesIn(AudioManager::_listVehicleName),
                         [](const auto& info) { return info.param; });

}  // namespace
