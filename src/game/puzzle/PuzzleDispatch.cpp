#include "game/puzzle/PuzzleDispatch.h"

#include "game/games/transport/Ship.h"

const std::vector<PuzzleDispatchRow>& puzzleDispatchTable() {
  // A game that is not built yet has no createScene; each one puts its
  // own into its row when it lands.
  static const std::vector<PuzzleDispatchRow> table = {
      {"FireTruck", {{"FireTruck", nullptr}}},
      {"Ambulance", {{"Ambulance", nullptr}}},
      {"Loader", {{"Loader", nullptr}}},
      {"Truck", {{"Truck", nullptr}}},
      {"Police", {{"Police", nullptr}}},
      {"Ship", {{"Ship", [] { return Ship::createScene(); }}}},
      {"Bus", {{"Bus", nullptr}}},
      {"Motocycle", {{"RaceScene", nullptr}}},
      {"AirPlane", {{"AriPlane", nullptr}}},
      {"Car", {{"RaceScene", nullptr}}},
      {"Train", {{"TrainRace", nullptr}}},
      {"DumpTruck", {{"DumpTruck", nullptr}}},
      {"RoadRoller", {{"RoadRoller", nullptr}}},
      {"AugerExcavator", {{"AugerExcavator", nullptr}}},
      {"ConcreteMixerTruck", {{"ConcreteMixerTruck", nullptr}}},
      {"MiniCrane", {{"MiniCrane", nullptr}, {"MiniCrane2", nullptr}}},
      {"Submarine", {{"Submarine", nullptr}}},
  };
  return table;
}

const PuzzleDispatchRow* findPuzzleDispatchRow(const std::string& vehicle) {
  for (const PuzzleDispatchRow& row : puzzleDispatchTable())
    if (vehicle == row.vehicle) return &row;
  return nullptr;
}
