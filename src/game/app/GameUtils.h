#pragma once

#include <string>
#include <vector>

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

 private:
  GameUtils() = default;
};
