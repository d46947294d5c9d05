/*
 * Builds a bitmap font from a font face: the text description and the texture it refers to. Each
 * wanted character is drawn with its outline by drawGlyph, then packAtlas trims and places the
 * pictures. The description combines the pen positions kept in GlyphPicture with the atlas frames,
 * so both lists must stay in the same order. Kerning pairs are added last.
 */
#include "assetc/BmFontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "assetc/AtlasPacker.h"
#include "assetc/BuildError.h"

namespace assetc {

namespace {

// The edges here belong to the picture with its outline but before trimming; buildBmFont adds what
// the packer trimmed when it writes the offsets.
struct GlyphPicture {
  char32_t codePoint = 0;
  Image image;
  int left = 0;  // pen to the picture's left edge
  int top = 0;   // baseline to the picture's top edge, y up
  int advance = 0;
  bool blank = false;  // a space: advance only
};

std::string hexCode(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// The glyph's coverage, widened by the outline: the outline's coverage at a
// pixel is the largest coverage within the outline radius.
GlyphPicture drawGlyph(FT_Face face, char32_t codePoint, const BmFontDef& def) {
  if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
    throw BuildError(def.faceFile, "FreeType cannot draw " + hexCode(codePoint));
  }
  // The slot and its bitmap belong to the face and are overwritten by the next FT_Load_Char, so
  // the pixels are copied into the glyph's own image below.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int o = def.outline;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  GlyphPicture glyph;
  glyph.codePoint = codePoint;
  glyph.blank = w == 0 || h == 0;
  glyph.left = slot->bitmap_left - o;
  glyph.top = slot->bitmap_top + o;
  // FreeType gives the advance in 64ths of a pixel: 640 means 10. The outline is not added, so the
  // spacing of the letters stays that of the font.
  glyph.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  glyph.image = Image(w + 2 * o, h + 2 * o);
  auto coverage = [&](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return bitmap.buffer[y * bitmap.pitch + x];
  };
  for (int y = 0; y < glyph.image.height; ++y) {
    for (int x = 0; x < glyph.image.width; ++x) {
      const int fill = coverage(x - o, y - o);
      int edge = 0;
      for (int dy = -o; dy <= o; ++dy) {
        for (int dx = -o; dx <= o; ++dx) {
          // Only offsets inside a disc count. With an outline of 2, (2, 0) gives 4 and is in,
          // while (2, 1) gives 5 and is out, which keeps corners round.
          if (dx * dx + dy * dy <= o * o) edge = std::max(edge, coverage(x - o + dx, y - o + dy));
        }
      }
      const double af = fill / 255.0;
      const double ae = edge / 255.0;
      // The fill is laid over the outline. With fill 51 (0.2) and edge 255 (1), alpha is 0.2 + 0.8
      // = 1 and the colour is one fifth fill and four fifths outline.
      const double alpha = af + ae * (1 - af);
      // mix divides by alpha, so a pixel with no coverage must be skipped.
      if (alpha <= 0) continue;
      auto mix = [&](uint8_t f, uint8_t e) {
        return static_cast<uint8_t>(std::lround((f * af + e * ae * (1 - af)) / alpha));
      };
      uint8_t* px = glyph.image.pixel(x, y);
      px[0] = mix(def.fill.r, def.outlineColor.r);
      px[1] = mix(def.fill.g, def.outlineColor.g);
      px[2] = mix(def.fill.b, def.outlineColor.b);
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return glyph;
}

}  // namespace

BmFont buildBmFont(const BmFontDef& def, const std::set<char32_t>& characters) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    throw BuildError(def.faceFile, "FreeType cannot start");
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, def.faceFile.c_str(), def.faceIndex, &face) != 0) {
    // Closer does not exist yet at this point, so the library has to be released by hand.
    FT_Done_FreeType(library);
    throw BuildError(def.faceFile, "not a font FreeType can open (face " + std::to_string(def.faceIndex) + ")");
  }
  // Frees the face before the library that owns it, on return and also when a later step throws.
  struct Closer {
    FT_Library library;
    FT_Face face;
    ~Closer() {
      FT_Done_Face(face);
      FT_Done_FreeType(library);
    }
  } closer{library, face};

  // A width of 0 means the same as the height. The size must be set before any glyph is drawn or
  // the face's metrics are read.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(def.pixelSize));
  std::vector<GlyphPicture> glyphs;
  std::vector<AtlasInput> inputs;
  for (char32_t c : characters) {
    if (c < 0x20) continue;  // line breaks and tabs are layout, not glyphs
    // Index 0 is the font's missing-glyph picture; without this check it would be drawn in place
    // of the character.
    if (FT_Get_Char_Index(face, c) == 0) {
      throw BuildError(def.faceFile, "the font has no glyph for " + hexCode(c));
    }
    glyphs.push_back(drawGlyph(face, c, def));
    inputs.push_back(AtlasInput{std::to_string(static_cast<unsigned>(c)), glyphs.back().image});
  }
  // One pixel of padding, with trimming left on. Frames come back in input order, so frame i
  // belongs to glyph i.
  Atlas atlas = packAtlas(inputs, def.faceFile, AtlasPackDef{1, 4096});

  const int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
  const int lineHeight = static_cast<int>(std::lround(face->size->metrics.height / 64.0)) + def.outline;
  const int base = ascender + def.outline;
  const char* family = face->family_name ? face->family_name : "font";

  std::string fnt;
  char line[512];
  std::snprintf(line, sizeof line,
                "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                "padding=0,0,0,0 spacing=1,1 outline=%d\n",
                family, def.pixelSize, def.outline);
  fnt += line;
  std::snprintf(line, sizeof line,
                "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                "greenChnl=0 blueChnl=0\n",
                lineHeight, base, atlas.texture.width, atlas.texture.height);
  fnt += line;
  fnt += "page id=0 file=\"" + def.pageFileName + "\"\n";
  std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
  fnt += line;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphPicture& g = glyphs[i];
    const AtlasFrame& f = atlas.frames[i];
    const bool empty = g.blank;
    // The y offset runs from the top of the line down to the picture. With an ascender of 20, an
    // outline of 2 and a bitmap top of 15, base is 22 and top is 17, giving 5 plus any trimmed
    // rows. A blank glyph still has a frame in the texture but is written with size 0, so it only
    // moves the pen.
    std::snprintf(line, sizeof line,
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                  static_cast<unsigned>(g.codePoint), f.rect.x, f.rect.y, empty ? 0 : f.rect.width,
                  empty ? 0 : f.rect.height, g.left + f.sourceColorRect.x,
                  base - g.top + f.sourceColorRect.y, g.advance);
    fnt += line;
  }
  // The lines are collected first because their count has to stand before them. Every ordered pair
  // is asked for, so 100 characters mean 10,000 lookups; pairs that round to 0 pixels are left
  // out.
  std::vector<std::string> kernings;
  if (FT_HAS_KERNING(face)) {
    for (char32_t a : characters) {
      for (char32_t b : characters) {
        FT_Vector delta{};
        FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &delta);
        const long amount = std::lround(delta.x / 64.0);
        if (amount != 0) {
          std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%ld\n", static_cast<unsigned>(a),
                        static_cast<unsigned>(b), amount);
          kernings.emplace_back(line);
        }
      }
    }
  }
  std::snprintf(line, sizeof line, "kernings count=%zu\n", kernings.size());
  fnt += line;
  for (const auto& k : kernings) fnt += k;
  return BmFont{fnt, atlas.texture};
}

}  // namespace assetc
