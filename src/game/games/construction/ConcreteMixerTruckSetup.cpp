/*
 * Finds the concrete-mixer scene's nodes by name and supplies the picture path and pour colour of
 * an ingredient step. findSceneNodes works from parent to child, logging what it misses and
 * leaving those pointers null, and complete() then tells the caller whether the game can run. The
 * pointers are plain ones, good only while the scene tree keeps its nodes.
 */
#include "game/games/construction/ConcreteMixerTruckSetup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "game/games/construction/ConcreteMixerTruck.h"

namespace concrete_mixer {

namespace {

// A node below a missing one is not looked for: its parent's line says it.
template <class T>
T* childOf(eng::Node* parent, const std::string& name) {
  if (!parent) return nullptr;
  eng::Node* node = parent->getChildByName(name);
  auto* typed = dynamic_cast<T*>(node);
  // The log tells two failures apart: "no fitting" means the name exists but has another type, "no
  // node" means the name is absent.
  if (!typed)
    eng::log("ConcreteMixerTruck: %s has no %s %s/%s", ConcreteMixerTruck::kSceneFile, node ? "fitting" : "node",
             parent->getName().c_str(), name.c_str());
  return typed;
}

}  // namespace

// buttonListener passes a button's name as the colour, so each ingredient button must be named
// like its picture file.
std::string ingredientPicture(const std::string& color) { return "SmallGame/ConcreteMixerTruck/" + color + ".png"; }

eng::Color4F concreteColor(int step) {
  static constexpr eng::Color4F kYellow{1.f, 0.82f, 0.25f, 1.f}, kOrange{0.96f, 0.62f, 0.18f, 1.f},
      kRed{0.91f, 0.29f, 0.29f, 1.f}, kWhite{1.f, 1.f, 1.f, 1.f}, kMagenta{0.95f, 0.3f, 0.75f, 1.f},
      kBlue{0.24f, 0.55f, 0.94f, 1.f};
  static constexpr std::array<eng::Color4F, ConcreteMixerTruck::kStepCount> kByStep = {
      kYellow, kOrange, kRed, kRed, kWhite, kRed, kWhite, kRed, kMagenta, kMagenta, kBlue};
  // The clamp keeps odd steps inside the table: -1 gives the first colour, yellow, and a step past
  // the end gives the last entry.
  return kByStep[static_cast<size_t>(std::clamp(step, 0, ConcreteMixerTruck::kStepCount - 1))];
}

// Missing wheels are left out of the vector, so its size shows whether each was found; bars keep
// null slots and are checked one by one.
bool SceneNodes::complete() const {
  return table && map && truck && drum && pour && background && wheels.size() == kWheelNames.size() &&
         std::all_of(bars.begin(), bars.end(), [](const eng::ui::LoadingBar* bar) { return bar != nullptr; });
}

SceneNodes findSceneNodes(eng::Node* root) {
  SceneNodes nodes;
  nodes.table = childOf<eng::ui::PageView>(root, "tableChoose");
  nodes.map = childOf<eng::Node>(root, "NodeMap");
  // A missing bar leaves its slot null instead of moving the others up, so index i still means the
  // same building.
  for (size_t i = 0; i < kBarNames.size(); ++i) nodes.bars[i] = childOf<eng::ui::LoadingBar>(nodes.map, kBarNames[i]);
  nodes.truck = childOf<eng::Node>(root, "Xe");
  nodes.drum = childOf<eng::Sprite>(nodes.truck, "Cement_Mixer_Truck_1_1");
  nodes.pour = childOf<eng::Node>(nodes.truck, "spPar");
  for (const char* name : kWheelNames)
    if (eng::Node* wheel = childOf<eng::Node>(nodes.truck, name)) nodes.wheels.push_back(wheel);
  nodes.background = childOf<eng::Sprite>(root, "Bg");
  return nodes;
}

}  // namespace concrete_mixer
