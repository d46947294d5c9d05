#pragma once
// The four kinds of fish of the fishing game: picture, swimming speed,
// weight (how much it slows the reel) and value.

#include <string>
#include <vector>

struct FishKind {
  const char* name;   // node name of the kind ("fish_yellow"), also its place on the table
  const char* image;  // "SmallGame/Ship/fish1.png"
  int minSpeed;       // swimming speed, units per second, drawn in [minSpeed, maxSpeed]
  int maxSpeed;
  int weight;
  int value;
};

const std::vector<FishKind>& fishKinds();
// The kind called `name`, or nullptr for any other name.
const FishKind* findFishKind(const std::string& name);
