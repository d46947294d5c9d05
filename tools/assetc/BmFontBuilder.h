#pragma once
// Bitmap fonts in the BMFont text format: one page picture and a .fnt file
// holding info, common, page, char and kerning lines. Glyphs are drawn with
// FreeType, white with an outline, for exactly the characters asked for.

#include <set>
#include <string>

#include "assetc/Image.h"

namespace assetc {

struct Rgb {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
};

struct BmFontDef {
  std::string faceFile;  // a TrueType/OpenType file or collection
  int faceIndex = 0;     // face inside a collection (.ttc)
  int pixelSize = 64;
  int outline = 4;       // outline width in pixels; 0 for none
  Rgb fill{255, 255, 255};
  Rgb outlineColor{0x2E, 0x2A, 0x3B};
  std::string pageFileName;  // written into the page line, relative to the .fnt
};

struct BmFont {
  std::string fntText;
  Image page;
};

// Throws BuildError naming the face file when it cannot be opened or lacks
// a glyph for one of the characters.
BmFont buildBmFont(const BmFontDef& def, const std::set<char32_t>& characters);

}  // namespace assetc
