#include "game/puzzle/PuzzleDispatch.h"

#include "game/drive/RaceScene.h"
#include "game/games/construction/RoadRoller.h"
#include "game/games/construction/Truck.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Bus.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/Police.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/Submarine.h"

const std::vector<PuzzleDispatchRow>& puzzleDispatchTable() {
  // A game not yet part of this build has no createScene in its row.
  static const std::vector<PuzzleDispatchRow> table = {
      {"FireTruck", {{"FireTruck", &FireTruck::createScene}}},
      {"Ambulance", {{"Ambulance", nullptr}}},
      {"Loader", {{"Loader", nullptr}}},
      {"Truck", {{"Truck", &Truck::createScene}}},
      {"Police", {{"Police", &Police::createScene}}},
      {"Ship", {{"Ship", &Ship::createScene}}},
      {"Bus", {{"Bus", &Bus::createScene}}},
      {"Motocycle", {{"RaceScene", RaceScene::createScene}}},
      {"AirPlane", {{"AriPlane", &AriPlane::createScene}}},
      {"Car", {{"RaceScene", RaceScene::createScene}}},
      {"Train", {{"TrainRace", nullptr}}},
      {"DumpTruck", {{"DumpTruck", nullptr}}},
      {"RoadRoller", {{"RoadRoller", &RoadRoller::createScene}}},
      {"AugerExcavator", {{"AugerExcavator", nullptr}}},
      {"ConcreteMixerTruck", {{"ConcreteMixerTruck", nullptr}}},
      {"MiniCrane", {{"MiniCrane", nullptr}, {"MiniCrane2", nullptr}}},
      {"Submarine", {{"Submarine", &Submarine::createScene}}},
  };
  return table;
}

const PuzzleDispatchRow* findPuzzleDispatchRow(const std::string& vehicle) {
  for (const PuzzleDispatchRow& row : puzzleDispatchTable())
    if (vehicle == row.vehicle) return &row;
  return nullptr;
}
