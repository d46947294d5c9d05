/*
 * Holds the table of fish kinds and finds an entry by exact name.
 */
#include "game/games/transport/FishKinds.h"

const std::vector<FishKind>& fishKinds() {
  // Built on the first call and kept, so pointers from findFishKind stay valid.
  static const std::vector<FishKind> kinds = {
      {"fish_yellow", "SmallGame/Ship/fish1.png", 50, 100, 3, 50},
      {"fish_blue", "SmallGame/Ship/fish2.png", 100, 150, 3, 250},
      {"fish_green", "SmallGame/Ship/fish3.png", 40, 50, 2, 500},
      {"fish_pink", "SmallGame/Ship/fish4.png", 20, 30, 7, 11},
  };
  return kinds;
}

const FishKind* findFishKind(const std::string& name) {
  for (const FishKind& kind : fishKinds())
    if (name == kind.name) return &kind;
  return nullptr;
}
