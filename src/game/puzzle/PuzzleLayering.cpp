/*
 * Looks up how deep a dropped piece lies and how large a held one grows. The depths come from one
 * constant table, searched by vehicle and then by piece name, with a fallback for one vehicle.
 * Nothing here changes at run time, and the caller applies the result to the node.
 */
#include "game/puzzle/PuzzleLayering.h"

#include <initializer_list>

namespace {

// Pieces are named by node name: pieces that look alike share one, and
// with it their depth.
struct LayerRow {
  const char* vehicle;
  int zOrder;
  // An initializer_list does not own its names. The arrays live as long as the table because each
  // list is written directly in the table's initialiser; a row filled from a temporary list would
  // be left dangling.
  std::initializer_list<const char*> names;
};

// One row for each depth of a vehicle, so a vehicle may have several.
const LayerRow kLayerRows[] = {
    {"AirPlane", 5, {"AirPlane_7_7"}},
    {"AirPlane", 6, {"AirPlane_5_5", "AirPlane_4_4"}},
    {"AirPlane", 7, {"AirPlane_2_2"}},
    {"AirPlane", 8, {"AirPlane_3_3", "AirPlane_1_1"}},
    {"Ambulance", 5, {"ambulance_6_5", "ambulance_9_8"}},
    {"Ambulance", 7, {"ambulance_10_2"}},
    {"Ambulance", 8, {"ambulance_4_3", "ambulance_3_2"}},
    {"Ambulance", 9, {"ambulance_1_1"}},
    {"Bus", 4, {"bus_9_2"}},
    {"Bus", 5, {"bus_5_4"}},
    {"Bus", 6, {"bus_4_3"}},
    {"Bus", 7, {"bus_3_2", "bus_8_7", "bus_6_5"}},
    {"Bus", 8, {"bus_wheel"}},
    {"Car", 5, {"car_panel", "car_8_7", "car_5_4"}},
    {"Car", 6, {"car_10_28", "car_9_29"}},
    {"Car", 7, {"car_4_3"}},
    {"Car", 8, {"car_wheel"}},
    {"FireTruck", 5, {"fireTruck_11_3"}},
    {"FireTruck", 8, {"fireTruck_wheel"}},
    {"Loader", 7, {"loader_5_6"}},
    {"Loader", 8, {"loader_4_5", "loader_3_4"}},
    {"Motocycle", 5, {"motocycle_7_7"}},
    {"Motocycle", 6, {"motocycle_6_6"}},
    {"Motocycle", 7, {"motocycle_3_3", "motocycle_5_5"}},
    {"Motocycle", 8, {"motocycle_wheel", "motocycle_4_4"}},
    {"Police", 5, {"police_9_8"}},
    {"Police", 7, {"police_2_2", "police_8_7"}},
    {"Police", 8, {"police_wheel"}},
    {"Truck", 8, {"truck_wheel"}},
    {"Ship", 5, {"ship_9_9"}},
    {"Ship", 7, {"ship_4_4", "ship_5_5", "ship_6_6", "ship_7_7"}},
    {"Ship", 8, {"ship_1_1", "ship_2_2", "ship_8_8", "ship_3_3"}},
    {"Train", 8, {"train_1_3"}},
    {"DumpTruck", 8, {"Dump_Truck_7_46"}},
    {"MiniCrane", 5, {"mini_crane_2_2", "mini_crane_4_4"}},
    {"MiniCrane", 6, {"mini_crane_3_3"}},
    {"MiniCrane", 7, {"Sprite_11", "Sprite_13"}},
    {"MiniCrane", 8, {"Sprite_14", "Sprite_12"}},
    {"MiniCrane", 9, {"Sprite_15"}},
    {"AugerExcavator", 5, {"auger_excavator_1_1", "auger_excavator_3_3"}},
    {"AugerExcavator", 6, {"auger_excavator_2_2"}},
    {"AugerExcavator", 7, {"auger_excavator_6_6"}},
    {"AugerExcavator", 8, {"auger_excavator_7_7"}},
    {"AugerExcavator", 9, {"auger_excavator_8_8"}},
    {"AugerExcavator", 10, {"auger_excavator_9_9"}},
};

// Every police piece the rows above do not name sits at this depth.
constexpr int kPoliceOtherZOrder = 6;

}  // namespace

float puzzleHeldScale(const std::string& vehicle) { return vehicle == "MiniCrane" ? 1.1f : 1.0f; }

std::optional<int> puzzleLayerZOrder(const std::string& vehicle, const std::string& name) {
  for (const LayerRow& row : kLayerRows) {
    // A matching vehicle without the name does not end the search: "bus_wheel" passes the Bus rows
    // for 4 to 7 before it gets 8.
    if (vehicle != row.vehicle) continue;
    for (const char* listed : row.names)
      if (name == listed) return row.zOrder;
  }
  // Comes after the loop so that a named piece keeps its own depth: "police_wheel" gets 8, an
  // unlisted police piece 6.
  if (vehicle == "Police") return kPoliceOtherZOrder;
  // Vehicles without rows, such as Submarine, always end here.
  return std::nullopt;
}
