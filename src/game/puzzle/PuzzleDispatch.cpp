#include "game/puzzle/PuzzleDispatch.h"

#include "game/games/construction/Truck.h"

const std::vector<PuzzleDispatchRow>& puzzleDispatchTable() {
  // A game that is not part of this build yet has no createScene; each
  // one puts it into its row when it lands.
  static const std::vector<PuzzleDispatchRow> table = {
      {"FireTruck", {{"FireTruck", nullptr}}},
      {"Ambulance", {{"Ambulance", nullptr}}},
      {"Loader", {{"Loader", nullptr}}},
      {"Truck", {{"Truck", [] { return Truck::createScene(); }}}},
      {"Police", {{"Police", nullptr}}},
      {"Ship", {{"Ship", nullptr}}},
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
