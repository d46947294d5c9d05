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
  // The same, but never more than `maxFields` fields: the last one holds
  // the rest of the text, delimiters and all. Outside input is split this
  // way, so that a hostile text costs a few fields, not a million.
  std::vector<std::string> split(const std::string& text, char delimiter, size_t maxFields) const;

  // Gives `node` and everything below it one global z-order, so that a
  // popup built of many nodes draws, and takes touches, above the scene.
  static void setGlobalZOrderRecursive(eng::Node* node, float globalZOrder);

 private:
  GameUtils() = default;
};
