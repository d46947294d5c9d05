#include "engine/render/GeometryStrings.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// The numbers of `text` in order, or nothing when anything but finite
// numbers, braces, commas and spaces is in it or the count is not
// `expected` ("nan" and "inf" parse as numbers but place nothing).
std::optional<std::vector<float>> numbersIn(const std::string& text, size_t expected) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p) {
    char c = *p;
    if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p || !std::isfinite(v)) return std::nullopt;
    numbers.push_back(v);
    p = end;
  }
  if (numbers.size() != expected) return std::nullopt;
  return numbers;
}

}  // namespace

std::optional<Vec2> vec2FromString(const std::string& text) {
  auto n = numbersIn(text, 2);
  if (!n) return std::nullopt;
  return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Size> sizeFromString(const std::string& text) {
  auto n = numbersIn(text, 2);
  if (!n) return std::nullopt;
  return Size{(*n)[0], (*n)[1]};
}

std::optional<Rect> rectFromString(const std::string& text) {
  auto n = numbersIn(text, 4);
  if (!n) return std::nullopt;
  return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

}  // namespace eng
