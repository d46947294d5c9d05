/*
 * Pins the order of the vehicle list, because carousel pages and piece counts are both looked up
 * by a vehicle's index in it.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"

namespace {

// The lone train shifts what follows: index 10 is page 6 by 10 / 2 + 1, but index 11 is already
// page 7.
TEST(VehicleListTest, EveryVehicleSitsOnItsCarouselPage) {
  // Pages of two in list order; the train alone on page six.
  const std::vector<std::pair<std::string, int>> pages = {
      {"AirPlane", 1},  {"Ambulance", 1}, {"Bus", 2},        {"Car", 2},          {"FireTruck", 3},
      {"Loader", 3},    {"Motocycle", 4}, {"Police", 4},     {"Ship", 5},         {"Truck", 5},
      {"Train", 6},     {"DumpTruck", 7}, {"RoadRoller", 7}, {"MiniCrane", 8},    {"Submarine", 8},
      {"AugerExcavator", 9}, {"ConcreteMixerTruck", 9}};
  // Fatal on purpose, since the loop indexes both lists with the same i.
  ASSERT_EQ(AudioManager::_listVehicleName.size(), pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(AudioManager::_listVehicleName[i], pages[i].first);
    EXPECT_EQ(AudioManager::vehiclePage(static_cast<int>(i)), pages[i].second) << pages[i].first;
  }
  // The list's own spelling is the key; an unknown name gives -1.
  EXPECT_EQ(AudioManager::vehicleIndex("Motocycle"), 6);
  EXPECT_EQ(AudioManager::vehicleIndex("Motorcycle"), -1);
}

TEST(VehicleListTest, PieceCountsFollowTheList) {
  EXPECT_EQ(AudioManager::_listVehicleCount.at(AudioManager::vehicleIndex("Train")), 27);
  EXPECT_EQ(AudioManager::_listVehicleCount.at(AudioManager::vehicleIndex("AirPlane")), 13);
  EXPECT_EQ(AudioManager::_listVehicleCount.at(AudioManager::vehicleIndex("Motocycle")), 8);
}

}  // namespace
