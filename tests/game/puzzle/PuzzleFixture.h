#pragma once
// The puzzle scene on small puzzle documents that a test writes: pieces of
// 100 x 100 units shown at half size in the tray (three, or a whole last
// group, side by side), group k laid 618 x k below the tray, and the
// outlines in rows across the upper half. A scripted child drags pieces
// onto outlines through the harness.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/support/GameFixture.h"

class PuzzleFixture : public GameFixture {
 protected:
  void SetUp() override;

  // Writes res/CSB_Puzzle/<vehicle>.csb with one piece and one outline per
  // name (names may repeat), grouped as the puzzle groups them, and the
  // two background documents. Loaded in place of the packaged content.
  void writePuzzle(const std::string& vehicle, const std::vector<std::string>& names);
  // Names "<vehicle>_<i>_<i>" for pieces 1..count.
  static std::vector<std::string> numberedNames(const std::string& vehicle, int count);

  // Chooses the vehicle as the home screen does, runs its puzzle and lets
  // the first frame pass.
  void openPuzzle(const std::string& vehicle);
  // The vehicle's puzzle on a written document with numbered names.
  void openWrittenPuzzle(const std::string& vehicle);

  PuzzelMode* puzzle();
  eng::Sprite* piece(int index) { return puzzle()->getPieces()[static_cast<size_t>(index)]; }
  eng::Sprite* outline(int index) { return puzzle()->getOutlines()[static_cast<size_t>(index)]; }

  // Drags piece `index` onto the centre of outline `target`.
  void dropPiece(int index, int target);
  // Waits (at most 5 s) for a group that slides in, then drops every
  // piece from `first` up to `end` onto its own outline.
  void buildPieces(int first, int end);
  void waitWhileMoving();
  int visibleOutlines();
  int playsOf(const std::string& file);

 private:
  std::string _contentDir;
};

// --- definitions (header-only: the suite compiles *Test.cpp files only)

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzleDispatch.h"
#include "game/puzzle/PuzzleGroups.h"

// What the finished puzzle of `vehicle` logs as it leaves: the game it
// opens, or that its game is not built yet.
inline std::string puzzleLeavingLine(const std::string& vehicle) {
  const PuzzleDispatchRow* row = findPuzzleDispatchRow(vehicle);
  bool allBuilt = row && !row->games.empty();
  for (const PuzzleGame& game : row ? row->games : std::vector<PuzzleGame>()) allBuilt = allBuilt && game.createScene;
  if (!allBuilt) return "for " + vehicle + " is not built yet";
  if (row->games.size() == 1) return std::string("opening ") + row->games[0].name + " for " + vehicle;
  // One of several games opens: the start their names share.
  std::string shared = row->games[0].name;
  for (const PuzzleGame& game : row->games)
    while (std::string(game.name).rfind(shared, 0) != 0) shared.pop_back();
  return "opening " + shared;
}


namespace puzzle_fixture {

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

inline std::string sprite(const std::string& name, int tag, float x, float y, float scale, const std::string& extra = "") {
  return "{\"type\":\"sprite\",\"name\":\"" + name + "\",\"tag\":" + std::to_string(tag) +
         ",\"image\":\"Home/white.png\",\"position\":[" + std::to_string(x) + "," + std::to_string(y) +
         "],\"scale\":" + std::to_string(scale) + extra + "}";
}

inline std::string document(const std::string& root) {
  return "{\"format\":\"tinygarage-scene\",\"version\":1,\"root\":" + root + "}";
}

inline const std::string kBackground = document(
    "{\"type\":\"node\",\"name\":\"LightLayer\",\"size\":[1334,750],\"children\":["
    "{\"type\":\"sprite\",\"name\":\"bg1_11\",\"image\":\"Home/white.png\",\"position\":[667,375]},"
    "{\"type\":\"sprite\",\"name\":\"bg2_12\",\"image\":\"Home/white.png\",\"position\":[667,700]},"
    "{\"type\":\"node\",\"name\":\"BitmapFontLabel_1\",\"position\":[300,690]},"
    "{\"type\":\"node\",\"name\":\"Sprite_10\",\"position\":[0,0]}]}");

}  // namespace puzzle_fixture

inline void PuzzleFixture::SetUp() {
  GameFixture::SetUp();
  _contentDir = (dataDir() / "content").string();
  std::filesystem::create_directories(_contentDir);
  eng::FileUtils::getInstance()->addSearchPath(_contentDir);
}

inline std::vector<std::string> PuzzleFixture::numberedNames(const std::string& vehicle, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(vehicle + "_" + std::to_string(i) + "_" + std::to_string(i));
  return names;
}

inline void PuzzleFixture::writePuzzle(const std::string& vehicle, const std::vector<std::string>& names) {
  using puzzle_fixture::document, puzzle_fixture::sprite, puzzle_fixture::writeFile;
  const int count = static_cast<int>(names.size());
  std::string children =
      "{\"type\":\"sprite\",\"name\":\"BG_CHOOSE\",\"image\":\"Home/white.png\",\"position\":[0,-260],"
      "\"zOrder\":-5,\"children\":[" +
      sprite("deco_76", 76, 10, 10, 0.2f) + "," + sprite("deco_77", 77, 30, 10, 0.2f) + "," +
      sprite("deco_78", 78, 50, 10, 0.2f) + "," + sprite("deco_79", 79, 70, 10, 0.2f) +
      "]},"
      "{\"type\":\"sprite\",\"name\":\"CHOOSE_TABLE\",\"image\":\"Home/white.png\",\"position\":[0,-300],"
      "\"zOrder\":-6},"
      "{\"type\":\"node\",\"name\":\"Vehicle_Shadow\",\"position\":[0,100]},"
      "{\"type\":\"node\",\"name\":\"SpritePar\",\"position\":[-300,100],\"size\":[40,40]}";
  for (int group = 0; group < kPuzzleGroupCount; ++group) {
    const PuzzleGroupRange range = puzzleGroupRange(vehicle, count, group);
    for (int i = range.first; i < range.end; ++i) {
      const int slot = i - range.first;
      // The puzzle moves each piece 20 units down when it starts.
      const float x = -520.f + 130.f * static_cast<float>(slot);
      const float y = -260.f + 20.f - kPuzzleGroupRaise * static_cast<float>(group);
      children.append(",").append(sprite(names[static_cast<size_t>(i)], i + 1, x, y, 0.5f));
    }
  }
  for (int i = 0; i < count; ++i) {
    const float x = -600.f + 130.f * static_cast<float>(i % 10);
    const float y = 40.f + 120.f * static_cast<float>(i / 10);
    children.append(",").append(sprite(names[static_cast<size_t>(i)], PuzzelMode::kFirstOutlineTag + i, x, y, 1.0f));
  }
  writeFile(std::filesystem::path(_contentDir) / "res/CSB_Puzzle" / (vehicle + ".csb"),
            document("{\"type\":\"node\",\"name\":\"Puzzle\",\"children\":[" + children + "]}"));
  writeFile(std::filesystem::path(_contentDir) / "LayerPlus/LightLayer.csb", puzzle_fixture::kBackground);
  writeFile(std::filesystem::path(_contentDir) / "LayerPlus/LightLayer1.csb", puzzle_fixture::kBackground);
}

inline void PuzzleFixture::openPuzzle(const std::string& vehicle) {
  AudioManager::strVehicleChoose = vehicle;
  AudioManager::countMax = AudioManager::_listVehicleCount[static_cast<size_t>(AudioManager::vehicleIndex(vehicle))];
  game().runScene(PuzzelMode::createScene());
  game().step();
  ASSERT_NE(puzzle(), nullptr);
}

inline void PuzzleFixture::openWrittenPuzzle(const std::string& vehicle) {
  const int count = AudioManager::_listVehicleCount[static_cast<size_t>(AudioManager::vehicleIndex(vehicle))];
  writePuzzle(vehicle, numberedNames(vehicle, count));
  openPuzzle(vehicle);
}

inline PuzzelMode* PuzzleFixture::puzzle() {
  eng::Scene* scene = game().runningScene();
  if (!scene) return nullptr;
  for (const auto& child : scene->getChildren())
    if (auto* layer = dynamic_cast<PuzzelMode*>(child.get())) return layer;
  return nullptr;
}

inline void PuzzleFixture::dropPiece(int index, int target) {
  game().dragNode(piece(index), harness::Harness::centreOf(outline(target)));
}

inline void PuzzleFixture::waitWhileMoving() {
  for (int frame = 0; frame < 250 && puzzle()->isMoving(); ++frame) game().step();
}

inline void PuzzleFixture::buildPieces(int first, int end) {
  for (int i = first; i < end; ++i) {
    waitWhileMoving();
    dropPiece(i, i);
  }
}

inline int PuzzleFixture::visibleOutlines() {
  const auto& outlines = puzzle()->getOutlines();
  return static_cast<int>(std::count_if(outlines.begin(), outlines.end(), [](const eng::Sprite* s) { return s && s->isVisible(); }));
}

inline int PuzzleFixture::playsOf(const std::string& file) {
  auto plays = audio().plays();
  return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& call) { return call.file == file; }));
}
