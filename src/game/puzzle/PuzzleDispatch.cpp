#include "game/puzzle/PuzzleDispatch.h"

#include "game/drive/RaceScene.h"
#include "game/games/transport/Ship.h"

const std::vector<PuzzleDispatchRow>& puzzleDispatchTable() {
  // Each game puts its createScene into its row when it lands.
  static const std::vector<PuzzleDispatchRow> table = {
      {"FireTruck", {{"FireTruck", nullptr}}},
      {"Ambulance", {{"Ambulance", nullptr}}},
      {"Loader", {{"Loader", nullptr}}},
      {"Truck", {{"Truck", nullptr}}},
      {"Police", {{"Police", nullptr}}},
      {"Ship", {{"Ship", Ship::createScene}}},
      {"Bus", {{"Bus", nullptr}}},
      {"Motocycle", {{"RaceScene", RaceScene::createScene}}},
      {"AirPlane", {{"AriPlane", nullptr}}},
      {"Car", {{"RaceScene", RaceScene::createScene}}},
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
