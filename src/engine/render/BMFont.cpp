/*
 * Reads a bitmap font description, as text or XML, and loads the pictures its glyphs are cut from.
 * Both variants are first brought into one list of tagged lines, so a single loop in parse
 * interprets them. parse checks all that can be checked without pictures; loadUncached then loads
 * the pages and tests the glyphs against their sizes. load remembers fonts and failures by path
 * until removeAllFonts.
 */
#include "engine/render/BMFont.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// One line of the file: its tag and its key=value pairs (values may be
// quoted and then hold spaces).
struct Line {
  // Tag, keys and values are views, so the text or XML document they were cut from must outlive
  // the Line.
  std::string_view tag;
  std::map<std::string_view, std::string_view> values;
  int number = 0;  // of the line in a text file, of the element in XML
};

// Cuts a line in one pass without copying: "char id=65 x=2" gives the tag "char" and the values id
// = "65" and x = "2". Any text is accepted here; whether the tag and values make sense is decided
// in parse.
Line splitLine(std::string_view text) {
  Line line;
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  };
  skipSpaces();
  size_t start = i;
  while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
  line.tag = text.substr(start, i - start);
  while (i < text.size()) {
    skipSpaces();
    size_t keyStart = i;
    while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') ++i;
    std::string_view key = text.substr(keyStart, i - keyStart);
    if (i >= text.size() || text[i] != '=') {
      // A word without "=" is kept as a key with an empty value, which readInt treats like a
      // missing one.
      if (!key.empty()) line.values[key] = {};
      continue;
    }
    ++i;  // '='
    std::string_view value;
    if (i < text.size() && text[i] == '"') {
      // The quotes are not part of the value. If the closing one is missing, the value runs to the
      // end of the line.
      size_t valueStart = ++i;
      while (i < text.size() && text[i] != '"') ++i;
      value = text.substr(valueStart, i - valueStart);
      if (i < text.size()) ++i;
    } else {
      size_t valueStart = i;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
      value = text.substr(valueStart, i - valueStart);
    }
    line.values[key] = value;
  }
  return line;
}

// The integer under `key`; false when it is missing or not a number in
// [low, high].
bool readInt(const Line& line, std::string_view key, long low, long high, int& out) {
  auto found = line.values.find(key);
  if (found == line.values.end() || found->second.empty()) return false;
  // strtol needs a terminating NUL, which a view into the middle of a line lacks, so the value is
  // copied.
  std::string text(found->second);
  // strtol sets errno on overflow but never resets it, so an older error would otherwise look like
  // a bad number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Requiring the end of the text refuses "12px". On every failure out keeps its old value.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// Also keeps later arithmetic within int: x + width is at most 131072.
constexpr long kMaxCoordinate = 65536;

std::map<std::string, RefPtr<BMFont>>& sharedFonts() {
  static std::map<std::string, RefPtr<BMFont>> fonts;
  return fonts;
}

// Paths already reported as broken: reported once, not on every label.
std::set<std::string>& failedFonts() {
  static std::set<std::string> failed;
  return failed;
}

}  // namespace

namespace {

// The lines of the text variant, numbered from 1.
std::vector<Line> textLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  // Blank lines are kept so that the numbers match the file. Text ending in a line break yields
  // one last empty line, which parse skips for its empty tag.
  for (int number = 1; pos <= text.size(); ++number) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    Line line = splitLine(text.substr(pos, end - pos));
    line.number = number;
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// The XML variant's elements as the text variant's lines: the element's
// name is the tag and its attributes are the values. The containers
// ("pages", "chars", "kernings") are walked into. The views point into
// `document`.
bool xmlLines(const pugi::xml_document& document, std::vector<Line>& lines, std::string* error) {
  pugi::xml_node font = document.child("font");
  if (!font) {
    if (error) *error = "an XML font needs a <font> element";
    return false;
  }
  int number = 0;
  // A std::function because the lambda calls itself. Depth 0 is the children of <font> and depth 1
  // their children; anything deeper is not visited.
  std::function<void(const pugi::xml_node&, int)> walk = [&](const pugi::xml_node& parent, int depth) {
    for (pugi::xml_node element = parent.first_child(); element; element = element.next_sibling()) {
      if (element.type() != pugi::node_element) continue;
      Line line;
      line.tag = element.name();
      // A container takes its number before its children do, so elements are counted in document
      // order.
      line.number = ++number;
      for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute())
        line.values[attribute.name()] = attribute.value();
      lines.push_back(std::move(line));
      if (depth == 0) walk(element, 1);  // one level of containers
    }
  };
  walk(font, 0);
  return true;
}

bool looksLikeXml(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // A UTF-8 byte order mark is not among the spaces skipped above, so the test is repeated on the
  // text behind it.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return looksLikeXml(text.substr(3));
  return first != std::string_view::npos && text[first] == '<';
}

}  // namespace

RefPtr<BMFont> BMFont::parse(std::string_view text, std::string* error) {
  // Font tools write the same lines as text or as XML elements.
  std::vector<Line> lines;
  pugi::xml_document document;  // the XML lines' views point into it
  const char* unit = "line";
  if (looksLikeXml(text)) {
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!parsed) {
      if (error) *error = std::string("not XML (") + parsed.description() + ")";
      return nullptr;
    }
    if (!xmlLines(document, lines, error)) return nullptr;
    unit = "element";
  } else {
    lines = textLines(text);
  }

  RefPtr<BMFont> font(new BMFont());
  bool sawCommon = false;
  int declaredPages = 1;
  int lineNumber = 0;
  // lineNumber is captured by reference, so a message names whichever line the loop has reached,
  // as in "element 4: ...", and has no such prefix while the number is 0.
  auto fail = [&](const std::string& why) {
    if (error) *error = lineNumber > 0 ? std::string(unit) + " " + std::to_string(lineNumber) + ": " + why : why;
    return nullptr;
  };
  for (const Line& line : lines) {
    lineNumber = line.number;
    // Nothing in these lines is used; the counts that the containers may state are not compared
    // with what follows.
    if (line.tag.empty() || line.tag == "info" || line.tag == "chars" || line.tag == "kernings" ||
        line.tag == "pages")
      continue;
    if (line.tag == "common") {
      if (!readInt(line, "lineHeight", 1, kMaxCoordinate, font->_lineHeight))
        return fail("\"common\" needs a positive lineHeight");
      // base and pages are optional: when missing or out of range they fall back to the line
      // height and to one page.
      if (!readInt(line, "base", -kMaxCoordinate, kMaxCoordinate, font->_base)) font->_base = font->_lineHeight;
      if (!readInt(line, "pages", 1, kMaxPages, declaredPages)) declaredPages = 1;
      sawCommon = true;
    } else if (line.tag == "page") {
      int id = 0;
      if (!readInt(line, "id", 0, kMaxPages - 1, id)) return fail("\"page\" needs an id from 0 to 63");
      auto file = line.values.find("file");
      if (file == line.values.end() || file->second.empty()) return fail("\"page\" needs a file");
      // Pages may come in any order. If id 2 comes first, the list grows to three entries with 0
      // and 1 empty, and the checks after the loop refuse whatever is still empty then.
      if (font->_pageFiles.size() <= static_cast<size_t>(id)) font->_pageFiles.resize(static_cast<size_t>(id) + 1);
      font->_pageFiles[static_cast<size_t>(id)] = std::string(file->second);
    } else if (line.tag == "char") {
      int id = 0;
      BMFontGlyph g;
      if (!readInt(line, "id", 0, 0x10FFFF, id) || !readInt(line, "x", 0, kMaxCoordinate, g.x) ||
          !readInt(line, "y", 0, kMaxCoordinate, g.y) || !readInt(line, "width", 0, kMaxCoordinate, g.width) ||
          !readInt(line, "height", 0, kMaxCoordinate, g.height) ||
          !readInt(line, "xoffset", -kMaxCoordinate, kMaxCoordinate, g.xOffset) ||
          !readInt(line, "yoffset", -kMaxCoordinate, kMaxCoordinate, g.yOffset) ||
          !readInt(line, "xadvance", -kMaxCoordinate, kMaxCoordinate, g.xAdvance))
        return fail("\"char\" needs id, x, y, width, height, xoffset, yoffset and xadvance as numbers");
      if (!readInt(line, "page", 0, kMaxPages - 1, g.page)) g.page = 0;
      // A repeated id replaces the earlier glyph.
      font->_glyphs[static_cast<uint32_t>(id)] = g;
    } else if (line.tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (!readInt(line, "first", 0, 0x10FFFF, first) || !readInt(line, "second", 0, 0x10FFFF, second) ||
          !readInt(line, "amount", -kMaxCoordinate, kMaxCoordinate, amount))
        return fail("\"kerning\" needs first, second and amount as numbers");
      // Both code points are packed into one key, the first in the upper 32 bits, so the pair 65,
      // 86 differs from 86, 65. getKerning must build its key in the same way.
      font->_kerning[static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(second)] = amount;
    } else {
      return fail("unknown line \"" + std::string(line.tag.substr(0, 20)) + "\"");
    }
  }
  // What follows concerns the whole file and can only be judged once all lines are read, as their
  // order is free; setting 0 drops the line prefix.
  lineNumber = 0;
  if (!sawCommon) return fail("no \"common\" line");
  if (font->_pageFiles.empty()) return fail("no \"page\" line");
  // The size is the highest page id plus one. Fewer pages than declared are accepted.
  if (static_cast<int>(font->_pageFiles.size()) > declaredPages) return fail("more pages than \"common\" declares");
  for (const std::string& page : font->_pageFiles)
    if (page.empty()) return fail("a page id between 0 and the last one has no file");
  // loadUncached indexes the loaded pages with glyph.page unchecked and depends on this test.
  for (const auto& [id, glyph] : font->_glyphs)
    if (static_cast<size_t>(glyph.page) >= font->_pageFiles.size())
      return fail("glyph " + std::to_string(id) + " is on page " + std::to_string(glyph.page) + ", which is not declared");
  return font;
}

// The path as given is the key, so two spellings of one file count as two fonts. The shared map
// holds a reference to the font; a caller that keeps the pointer beyond removeAllFonts needs a
// RefPtr of its own.
BMFont* BMFont::load(const std::string& path) {
  auto& fonts = sharedFonts();
  auto found = fonts.find(path);
  if (found != fonts.end()) return found->second;
  if (failedFonts().count(path)) return nullptr;
  RefPtr<BMFont> font = loadUncached(path);
  if (!font) {
    failedFonts().insert(path);
    return nullptr;
  }
  fonts[path] = font;
  return font;
}

RefPtr<BMFont> BMFont::loadUncached(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(path);
  if (fullPath.empty()) {
    log("font %s: file not found", path.c_str());
    return nullptr;
  }
  std::optional<std::string> text = files->getDataFromFile(fullPath, kMaxFileBytes);
  if (!text) return nullptr;  // FileUtils said why
  std::string error;
  RefPtr<BMFont> font = parse(*text, &error);
  if (!font) {
    log("font %s: not a BMFont file, text or XML (%s)", path.c_str(), error.c_str());
    return nullptr;
  }
  size_t slash = path.find_last_of('/');
  // Page names are relative to the font: "fonts/a.fnt" with page "a_0.png" asks for
  // "fonts/a_0.png".
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (const std::string& page : font->_pageFiles) {
    Texture* texture = TextureCache::getInstance()->addImage(folder + page);
    if (!texture) {
      log("font %s: page %s cannot be loaded", path.c_str(), (folder + page).c_str());
      return nullptr;
    }
    // A page of one grey channel is the glyphs' coverage: white letters
    // whose alpha is the grey, not grey boxes.
    if (texture->getImage().wasSingleChannel()) {
      RefPtr<Texture> grey = texture;
      // Captures a RefPtr by value because the cache receives the function as well, so the grey
      // texture has to live as long as the function does. The pixels are copied before they are
      // dropped.
      auto makeMask = [grey]() -> Image {
        Image mask = grey->getImage();
        // Only the mask is drawn; the grey page keeps no pixels of its own.
        grey->dropPixels();
        mask.greyToAlpha();
        return mask;
      };
      // The name prefix keeps the mask apart from the grey page, which is cached under its plain
      // path.
      texture = TextureCache::getInstance()->addImage(makeMask(), "font mask " + folder + page, makeMask);
      if (!texture) return nullptr;  // the cache said why
    }
    font->_pages.emplace_back(texture);
  }
  for (auto& [id, glyph] : font->_glyphs) {
    const Texture* page = font->_pages[static_cast<size_t>(glyph.page)];
    // Touching the edge is allowed: on a page 256 wide, x 246 with width 10 passes and x 247 does
    // not.
    if (glyph.x + glyph.width > page->getPixelsWide() || glyph.y + glyph.height > page->getPixelsHigh()) {
      log("font %s: glyph %u lies outside its page", path.c_str(), id);
      return nullptr;
    }
  }
  return font;
}

// Clearing the failures too means that a path which failed before is tried afresh on the next
// load.
void BMFont::removeAllFonts() {
  sharedFonts().clear();
  failedFonts().clear();
}

// The pointer leads into the font's own table and must not be used after the font is gone.
const BMFontGlyph* BMFont::findGlyph(uint32_t codePoint) const {
  auto found = _glyphs.find(codePoint);
  return found == _glyphs.end() ? nullptr : &found->second;
}

int BMFont::getKerning(uint32_t first, uint32_t second) const {
  auto found = _kerning.find(static_cast<uint64_t>(first) << 32 | second);
  return found == _kerning.end() ? 0 : found->second;
}

// A font that came from parse alone has no loaded pages, so every index gives nullptr.
Texture* BMFont::getPageTexture(int page) const {
  if (page < 0 || static_cast<size_t>(page) >= _pages.size()) return nullptr;
  return _pages[static_cast<size_t>(page)];
}

}  // namespace eng
