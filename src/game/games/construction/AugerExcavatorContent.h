#pragma once
// What the auger-excavator game takes from its content: the files it loads,
// the two sets of tree kinds and where each tree's crown and roots sit.

#include <array>
#include <string>

#include "engine/core/Geometry.h"

namespace auger {

constexpr const char* kSceneFile = "res/GameSmallScene/AugerExcavator.csb";
constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
// The engine while the excavator drives; looped, so it runs as long as the drive.
constexpr const char* kDriveSound = "Music/AugerExcavator/AugerExcavatorLoop.mp3";
constexpr const char* kDrillSound = "Music/AugerExcavator/khoan.mp3";
constexpr const char* kWateringSound = "Music/AugerExcavator/watering.mp3";

constexpr const char* kButtonNormal = "Race/accel.png";
constexpr const char* kButtonPressed = "Race/accelDown.png";
constexpr const char* kToolFirstPicture = "SmallGame/AugerExcavator/binhnuoc.png";
constexpr const char* kSpoutPicture = "Home/cham.png";
constexpr const char* kGuidePicture = "Home/guide.png";
constexpr const char* kWorm = "SmallGame/AugerExcavator/Frame/s1.png";
constexpr const char* kWormChased = "SmallGame/AugerExcavator/Frame/s3.png";
constexpr const char* kButterfly1 = "SmallGame/AugerExcavator/Frame/b1.png";
constexpr const char* kButterfly2 = "SmallGame/AugerExcavator/Frame/b2.png";
constexpr const char* kButterflyChased = "SmallGame/AugerExcavator/Frame/b3.png";
constexpr const char* kShineParticles = "Par/Auger/parToasang.plist";
constexpr const char* kWaterParticles = "Par/Auger/parWaterTree.plist";

constexpr const char* kCan = "binhnuoc";
constexpr const char* kBag = "phanbon";

// "SmallGame/AugerExcavator/<name>.png" and its kin.
inline std::string toolPicture(const std::string& name) { return "SmallGame/AugerExcavator/" + name + ".png"; }
inline std::string crownPicture(const std::string& tree) { return "SmallGame/AugerExcavator/" + tree + "1.png"; }
inline std::string rootsPicture(const std::string& tree) { return "SmallGame/AugerExcavator/" + tree + "_re.png"; }
inline std::string ripePicture(const std::string& fruit) { return "SmallGame/AugerExcavator/Fruit/" + fruit + "_2.png"; }
inline std::string spoiledPicture(const std::string& fruit) { return "SmallGame/AugerExcavator/Fruit/" + fruit + "_3.png"; }

// Both wheels the game has always named, and the three rollers between them.
constexpr std::array<const char*, 5> kWheelNames = {"banh1", "banh2", "banh3", "banh4", "banh5"};

// Where the excavator stops to drill "ho3", "ho2" and "ho1", and where it
// parks off the screen afterwards (the scene root's space).
constexpr std::array<eng::Vec2, 3> kDrillStops = {eng::Vec2{626, 240}, eng::Vec2{270, 240}, eng::Vec2{-85, 240}};
constexpr eng::Vec2 kParkedStop{-500, 240};

struct TreeKind {
  const char* name;  // the sapling button's name and picture
  eng::Vec2 crown;   // the crown's place on the sapling
  eng::Vec2 roots;   // the roots' place on the sapling
};

struct TreeMode {
  std::array<TreeKind, 3> trees;
};

// Mode 1 or 2 (`AudioManager::iAugerMode`); anything else is taken as 1.
inline const TreeMode& treeMode(int mode) {
  static const TreeMode kModes[2] = {
      {{{{"cay10", {74, 295}, {85, 12}}, {"cay20", {101, 311}, {98, 6}}, {"cay30", {179, 289}, {179, 12}}}}},
      {{{{"cay40", {156, 338}, {146, 26}}, {"cay50", {80, 413}, {78, 68}}, {"cay60", {102, 354}, {93, 26}}}}},
  };
  return kModes[mode == 2 ? 1 : 0];
}

// The kind of the mode's trees named `name`, or nullptr.
inline const TreeKind* treeKind(const std::string& name, int mode) {
  for (const TreeKind& kind : treeMode(mode).trees)
    if (name == kind.name) return &kind;
  return nullptr;
}

// The clock's text for `seconds` left: "00:41" ... "00:10", "00:09" ... "00:00".
inline std::string clockText(int seconds) {
  const std::string digits = std::to_string(seconds);
  return seconds > 9 ? "00:" + digits : "00:0" + digits;
}

}  // namespace auger
