#pragma once
// A bitmap font in the BMFont text format (see docs/formats.md, "Bitmap
// fonts"): glyph rectangles on one or more page pictures, line metrics and
// kerning pairs. Fonts are shared by path, like textures.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

struct BMFontGlyph {
  int x = 0, y = 0;            // on the page, pixels, y down
  int width = 0, height = 0;
  int xOffset = 0, yOffset = 0;  // from the pen and from the line's top
  int xAdvance = 0;
  int page = 0;
};

class BMFont : public Ref {
 public:
  // Parses the text of a .fnt file. nullptr, with one sentence in `error`,
  // for text that is not a BMFont; pages are named but not loaded.
  static RefPtr<BMFont> parse(std::string_view text, std::string* error = nullptr);
  // The font at `path` with its pages (beside it), loaded once and shared.
  // nullptr after one log line naming the path and the reason.
  static BMFont* load(const std::string& path);
  // Drops every shared font (tests; freeing memory between scenes).
  static void removeAllFonts();

  int getLineHeight() const { return _lineHeight; }
  int getBase() const { return _base; }
  const BMFontGlyph* findGlyph(uint32_t codePoint) const;
  int getKerning(uint32_t first, uint32_t second) const;
  const std::vector<std::string>& getPageFiles() const { return _pageFiles; }
  // The loaded page pictures, by page id (load() only).
  Texture* getPageTexture(int page) const;

  static constexpr size_t kMaxFileBytes = 4u << 20;
  static constexpr int kMaxPages = 64;

 private:
  BMFont() = default;
  static RefPtr<BMFont> loadUncached(const std::string& path);

  int _lineHeight = 0;
  int _base = 0;
  std::vector<std::string> _pageFiles;
  std::vector<RefPtr<Texture>> _pages;
  std::map<uint32_t, BMFontGlyph> _glyphs;
  std::map<uint64_t, int> _kerning;
};

}  // namespace eng
