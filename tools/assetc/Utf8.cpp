/*
 * Decodes text one sequence at a time into a set, so repeated characters count once and empty text
 * gives an empty set.
 */
#include "assetc/Utf8.h"

#include "assetc/BuildError.h"

namespace assetc {

std::set<char32_t> codePointsOf(const std::string& text, const std::string& nameForErrors) {
  std::set<char32_t> points;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above ends here.
      throw BuildError(nameForErrors, "text is not valid UTF-8");
    }
    // Checked before the loop so that it cannot index past the text.
    if (i + static_cast<size_t>(length) > text.size()) {
      throw BuildError(nameForErrors, "text ends inside a UTF-8 sequence");
    }
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        throw BuildError(nameForErrors, "text is not valid UTF-8");
      }
      // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29
      // = 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    points.insert(point);
    i += static_cast<size_t>(length);
  }
  return points;
}

}  // namespace assetc
