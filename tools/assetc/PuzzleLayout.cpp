/*
 * Holds the arithmetic of the tray: how many pieces a vehicle has, how they split into groups, and
 * where and how large each piece of a group lies. The functions keep no state; the places from
 * layoutTrayGroup are what heldRect later takes.
 */
#include "assetc/PuzzleLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetc {

int puzzlePieceCount(const std::string& vehicle) {
  static const std::map<std::string, int> kCounts = {
      {"AirPlane", 13}, {"Ambulance", 10},  {"Bus", 12},        {"Car", 10},       {"FireTruck", 12},
      {"Loader", 11},   {"Motocycle", 8},   {"Police", 11},     {"Ship", 9},       {"Truck", 9},
      {"Train", 27},    {"DumpTruck", 10},  {"RoadRoller", 10}, {"MiniCrane", 10}, {"Submarine", 11},
      {"AugerExcavator", 10}, {"ConcreteMixerTruck", 11}};
  auto found = kCounts.find(vehicle);
  return found == kCounts.end() ? 0 : found->second;
}

std::vector<int> puzzleGroupSizes(const std::string& vehicle, int pieceCount) {
  // 8 pieces give 3, 3, 2; an "AirPlane" of 13 gives 3, 3, 3, 3, 1; a "Train" of 27 gives six
  // threes and a last group of 9.
  const int fullGroups = vehicle == "Train" ? 6 : vehicle == "AirPlane" && pieceCount >= 10 ? 4
                         : pieceCount >= 10                                                 ? 3
                                                                                            : 2;
  std::vector<int> sizes;
  int left = pieceCount;
  for (int k = 0; k < fullGroups && left > 0; ++k) {
    sizes.push_back(std::min(3, left));
    left -= sizes.back();
  }
  if (left > 0) sizes.push_back(left);
  return sizes;
}

std::vector<TrayPlace> layoutTrayGroup(const std::vector<eng::Size>& pieceSizes, int group,
                                       const TrayGeometry& tray) {
  std::vector<TrayPlace> places;
  const float slot = (tray.right - tray.left) / static_cast<float>(std::max<size_t>(1, pieceSizes.size()));
  for (size_t i = 0; i < pieceSizes.size(); ++i) {
    const eng::Size size = pieceSizes[i];
    TrayPlace place;
    // With three pieces a slot is about 351 wide, so a 400 x 200 piece may take 0.818 by width and
    // 0.8 by height, and gets 0.8. Small pieces are never enlarged.
    place.scale = std::min({1.f, (slot - tray.margin) / size.width, tray.height / size.height});
    // Round to what the document keeps, so that the checks see the game's numbers.
    place.scale = std::floor(place.scale * 1000.f) / 1000.f;
    place.inTray = {tray.left + slot * (static_cast<float>(i) + 0.5f), tray.y};
    // For group 2 the default height is 190 + 20 - 1236 = -1026.
    place.document = {place.inTray.x, place.inTray.y + tray.gameDrop - tray.groupStep * static_cast<float>(group)};
    places.push_back(place);
  }
  return places;
}

eng::Rect heldRect(const TrayPlace& place, eng::Size pieceSize, float heldScale) {
  const eng::Size held = pieceSize * heldScale;
  return {place.inTray.x - held.width / 2, place.inTray.y - held.height / 2, held.width, held.height};
}

}  // namespace assetc
