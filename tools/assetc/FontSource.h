#pragma once
// A bitmap-font source: which face, how big, and which texts it must draw.
//
//   { "fnt": "fonts/FontName/font_ru.fnt",
//     "face": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "faceIndex": 0,
//     "size": 64, "outline": 4,
//     "texts": ["languages/ru.json"], "characters": "0123456789" }
//
// The font holds every character of the texts' values plus "characters".

#include <set>
#include <string>

#include "assetc/BmFontBuilder.h"

namespace assetc {

struct FontSource {
  std::string fntPath;  // relative to the asset root
  BmFontDef def;
  std::set<char32_t> characters;
};

FontSource readFontSource(const std::string& path, const std::string& sourceRoot);

// Writes the .fnt and its page (same base name, .png) under root.
void buildFont(const FontSource& source, const std::string& root);

}  // namespace assetc
