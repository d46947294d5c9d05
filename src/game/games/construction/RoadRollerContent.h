#pragma once
// The road-roller game's content: pictures, sounds, node names and the
// road's measures, as its scene document and the asset build make them.

#include <array>
#include <cstdint>

#include "game/games/construction/ConstructionScenery.h"

namespace roadroller {

constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
// The engine runs, looped, while the roller rolls; it stops with the roller.
constexpr const char* kDriveSound = "Music/RoadRoller/RoadRollerLoop.mp3";
constexpr const char* kHitSound = "Music/RoadRoller/hitStone.mp3";
constexpr const char* kRollerParts = "Vehicles/RoadRoller.plist";
constexpr const char* kTruckParts = "Vehicles/DumpTruck.plist";
constexpr const char* kCloudAnimation = "clouds";

constexpr std::array<const char*, 3> kPouredBarNames = {"land11", "land12", "land13"};
constexpr std::array<const char*, 3> kRolledBarNames = {"land21", "land22", "land23"};
// The drawing's third wheel turns with the two the game has always named.
constexpr std::array<const char*, 3> kTruckWheelNames = {"Dump_Truck_9_47", "Dump_Truck_9_47_0", "Dump_Truck_9_47_1"};
constexpr std::array<const char*, 2> kRollerWheelNames = {"Banh1", "Banh2"};

// The bars' pictures of the later layers, poured and rolled.
constexpr const char* kStonePoured = "SmallGame/RoadRoller/da1.png";
constexpr const char* kStoneRolled = "SmallGame/RoadRoller/da2.png";
constexpr const char* kAsphaltPoured = "SmallGame/RoadRoller/nhuaduong1.png";
constexpr const char* kAsphaltRolled = "SmallGame/RoadRoller/nhuaduong2.png";
// Obstacles: whole, after 3 taps, after 6 taps.
constexpr std::array<const char*, 3> kEarthObstacle = {"SmallGame/RoadRoller/Item/dat1.png", "SmallGame/RoadRoller/Item/dat2.png",
                                                       "SmallGame/RoadRoller/Item/dat3.png"};
constexpr std::array<const char*, 3> kStoneObstacle = {"SmallGame/RoadRoller/Item/da1.png", "SmallGame/RoadRoller/Item/da2.png",
                                                       "SmallGame/RoadRoller/Item/da3.png"};
constexpr const char* kPickaxePicture = "SmallGame/RoadRoller/Item/pickaxe.png";
constexpr const char* kStarPicture = "SmallGame/RoadRoller/star.png";
constexpr const char* kDrivePicture = "Race/accel.png";
constexpr const char* kDrivePressedPicture = "Race/accelDown.png";
constexpr const char* kGuidePicture = "Home/guide.png";
constexpr const char* kChipsFile = "Par/RoadRoller/parDrop.plist";
constexpr const char* kEarthChips = "Par/RoadRoller/dat.png";
constexpr const char* kStoneChips = "Par/RoadRoller/da.png";
constexpr const char* kAsphaltChips = "Par/RoadRoller/nhua_duong.png";

// The truck pours at these heights, the roller rolls at these (root space).
constexpr std::array<float, 3> kPourY = {295, 235, 180};
constexpr std::array<float, 3> kRollY = {295, 245, 190};
// A pour or a roll fills its bar by this many percent every 0.01 s.
constexpr float kFillStep = 0.2f;
// An obstacle drops once the pour passes a fill in this range, at least
// kDropSpacing percent of the road away from the layer's other obstacles.
constexpr int kDropMin = 30;
constexpr int kDropMax = 90;
constexpr float kDropSpacing = 10.f;
// The drive button's height in root space: above the road on every screen.
constexpr float kDriveButtonRootY = 460.f;
// Our hint hand is drawn at full size; the obstacle keeps it readable.
constexpr float kGuideScale = 0.8f;
constexpr int kWheelTurnTag = 8801;
constexpr uint8_t kDriveWaitingOpacity = 130;

}  // namespace roadroller
