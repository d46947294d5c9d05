#pragma once
// What the concrete-mixer game takes from its content: the paths it loads
// and the nodes it looks up in its scene document.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {
class Node;
class Sprite;
namespace ui {
class LoadingBar;
class PageView;
}  // namespace ui
}  // namespace eng

namespace concrete_mixer {

constexpr const char* kMusic = "Music/BgMusic/music_air.mp3";
// The truck's own engine, loop-clean (the vehicle's one-shot sound fades out).
constexpr const char* kDriveSound = "Music/ConcreteMixerTruck/ConcreteMixerTruckLoop.mp3";
constexpr const char* kDrumSound = "Music/ConcreteMixerTruck/actionTruck.mp3";
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr const char* kFailSound = "Music/Fail.mp3";
constexpr const char* kYeahSound = "Music/yeah3.mp3";
constexpr const char* kRabbitJson = "res/Spine/RabitPuzzel/rabbit_small_json.json";
constexpr const char* kRabbitAtlas = "res/Spine/RabitPuzzel/rabbit_small_json.atlas";
constexpr const char* kBubblePicture = "SmallGame/ConcreteMixerTruck/Icon/table.png";
constexpr const char* kConcreteParticles = "Par/ConcreteMixerTruck/parConcrete.plist";
// The next building, as the bubble shows it, in the order they are built.
constexpr std::array<const char*, 3> kBuildingIcons = {"SmallGame/ConcreteMixerTruck/Icon/home_sm.png",
                                                       "SmallGame/ConcreteMixerTruck/Icon/lighthose_sm.png",
                                                       "SmallGame/ConcreteMixerTruck/Icon/ktt_sm.png"};
// The finished buildings, given to their bars.
constexpr std::array<const char*, 3> kFinishedPictures = {"SmallGame/ConcreteMixerTruck/home2.png",
                                                          "SmallGame/ConcreteMixerTruck/lighthose2.png",
                                                          "SmallGame/ConcreteMixerTruck/ktt2.png"};
constexpr std::array<const char*, 3> kDrumFrames = {"SmallGame/ConcreteMixerTruck/Farme/binh_xoay1.png",
                                                    "SmallGame/ConcreteMixerTruck/Farme/binh_xoay2.png",
                                                    "SmallGame/ConcreteMixerTruck/Farme/binh_xoay3.png"};
// The bars in the order the truck reaches their buildings.
constexpr std::array<const char*, 3> kBarNames = {"House1", "House3", "House2"};
constexpr std::array<const char*, 3> kWheelNames = {"banh1", "banh2", "banh3"};
constexpr float kTableRise = 500.f;
constexpr eng::Vec2 kTruckStop{1080.f, 227.f};  // in the scene root's space
constexpr int kRabbitLoopTag = 7301;
constexpr int kDrumTurnTag = 7302;

// The picture of the carried ingredient of that colour.
std::string ingredientPicture(const std::string& color);
// The concrete's colour at each step, start and end.
eng::Color4F concreteColor(int step);

struct SceneNodes {
  eng::ui::PageView* table = nullptr;        // "tableChoose"
  eng::Node* map = nullptr;                  // "NodeMap"
  std::array<eng::ui::LoadingBar*, 3> bars{};  // kBarNames, below "NodeMap"
  eng::Node* truck = nullptr;                // "Xe"
  eng::Sprite* drum = nullptr;               // "Xe/Cement_Mixer_Truck_1_1"
  eng::Node* pour = nullptr;                 // "Xe/spPar"
  std::vector<eng::Node*> wheels;            // kWheelNames, below "Xe"
  eng::Sprite* background = nullptr;         // "Bg"

  bool complete() const;
};

// Every node the game needs, each missing one logged with the document's path.
SceneNodes findSceneNodes(eng::Node* root);

}  // namespace concrete_mixer
