#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

class GameUtils {
 public:
  static GameUtils* getInstance();

  // Splits at every `delimiter`, keeping empty fields: "a;b;;c" gives
  // a, b, "", c; a text without the delimiter gives itself.
  std::vector<std::string> split(const std::string& text, char delimiter) const;

  // Gives `node` and everything below it one global z-order, so that a
  // popup built of many nodes draws, and takes touches, above the scene.
  static void setGlobalZOrderRecursive(eng::Node* node, float globalZOrder);

 private:
  GameUtils() = default;
};
