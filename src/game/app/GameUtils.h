#pragma once

#include <string>
#include <vector>

class GameUtils {
 public:
  static GameUtils* getInstance();

  // Splits at every `delimiter`, keeping empty fields: "a;b;;c" gives
  // a, b, "", c; a text without the delimiter gives itself.
  std::vector<std::string> split(const std::string& text, char delimiter) const;

 private:
  GameUtils() = default;
};
