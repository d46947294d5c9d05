/*
 * Maps a vehicle's name to the scene factories of the games it can open. The table is built once
 * and then only read; findPuzzleDispatchRow scans it and hands out a pointer into it. The
 * factories take no argument, so vehicles that share a game, as Motocycle and Car do, open it
 * through the same call.
 */
#include "game/puzzle/PuzzleDispatch.h"

#include "game/drive/RaceScene.h"
#include "game/drive/TrainRace.h"
#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/games/construction/DumpTruck.h"
#include "game/games/construction/Loader.h"
#include "game/games/construction/MiniCrane.h"
#include "game/games/construction/MiniCrane2.h"
#include "game/games/construction/RoadRoller.h"
#include "game/games/construction/Truck.h"
#include "game/games/transport/Ambulance.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Bus.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/Police.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/Submarine.h"

// Built on the first call and kept until the program ends, so references and row pointers taken
// from it stay valid. The names are lookup keys: "Motocycle" must stay spelled as the callers
// spell it.
const std::vector<PuzzleDispatchRow>& puzzleDispatchTable() {
  // A game not yet part of this build has no createScene in its row.
  static const std::vector<PuzzleDispatchRow> table = {
      {"FireTruck", {{"FireTruck", &FireTruck::createScene}}},
      {"Ambulance", {{"Ambulance", &Ambulance::createScene}}},
      {"Loader", {{"Loader", &Loader::createScene}}},
      {"Truck", {{"Truck", &Truck::createScene}}},
      {"Police", {{"Police", &Police::createScene}}},
      {"Ship", {{"Ship", &Ship::createScene}}},
      {"Bus", {{"Bus", &Bus::createScene}}},
      {"Motocycle", {{"RaceScene", RaceScene::createScene}}},
      {"AirPlane", {{"AriPlane", &AriPlane::createScene}}},
      {"Car", {{"RaceScene", RaceScene::createScene}}},
      {"Train", {{"TrainRace", &TrainRace::createScene}}},
      {"DumpTruck", {{"DumpTruck", &DumpTruck::createScene}}},
      {"RoadRoller", {{"RoadRoller", &RoadRoller::createScene}}},
      {"AugerExcavator", {{"AugerExcavator", &AugerExcavator::createScene}}},
      {"ConcreteMixerTruck", {{"ConcreteMixerTruck", &ConcreteMixerTruck::createScene}}},
      {"MiniCrane", {{"MiniCrane", &MiniCrane::createSceneFromPuzzle}, {"MiniCrane2", &MiniCrane2::createScene}}},
      {"Submarine", {{"Submarine", &Submarine::createScene}}},
  };
  return table;
}

// Compares text exactly, case included: "MiniCrane" finds the row with two games, "minicrane"
// finds none.
const PuzzleDispatchRow* findPuzzleDispatchRow(const std::string& vehicle) {
  for (const PuzzleDispatchRow& row : puzzleDispatchTable())
    if (vehicle == row.vehicle) return &row;
  // Callers must check for this before they read the row's games.
  return nullptr;
}
