/*
 * Lays out text as one child sprite per visible character, using a bitmap font's metrics. The
 * setters store a changed value and call layout, which discards the old sprites, decodes the text
 * to code points, breaks it into line ranges, sizes the label and then places the letters.
 * Measuring comes first because alignment needs the widest line and vertical placement needs the
 * line count. Letters keep the index of their code point, so _letters has empty slots for
 * characters that draw nothing.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace eng {

namespace {

constexpr uint32_t kSpace = ' ';
constexpr uint32_t kNewline = '\n';

// Scripts written without spaces between words: a line may break before
// any of their characters.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x0E00 && cp <= 0x0E7F) ||  // Thai
         (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK, kana
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The range is half open. hasWord tells a line that holds a word or letter from one with at most
// leading spaces; only the former may be wrapped, which keeps wrapping from producing empty lines.
struct LineRange {
  size_t begin = 0, end = 0;  // code point indices
  float width = 0.f;          // trailing spaces left out
  bool hasWord = false;
};

// Layout runs again on each text change, so the set limits the log to one line per font and
// character.
void reportMissingGlyph(const std::string& fontPath, uint32_t cp) {
  static std::set<std::pair<std::string, uint32_t>> reported;
  if (reported.insert({fontPath, cp}).second)
    log("label: font %s has no letter U+%04X; it is left out", fontPath.c_str(), cp);
}

}  // namespace

// Fields are set directly and laid out once at the end; the setters would lay out each time. A
// negative width becomes 0, which means no wrapping.
RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                                      TextHAlignment alignment, float maxLineWidth) {
  RefPtr<Label> label = makeRef<Label>();
  label->_font = BMFont::load(fntFile);
  label->_fontPath = fntFile;
  label->_text = text;
  label->_alignment = alignment;
  label->_maxLineWidth = std::max(0.f, maxLineWidth);
  label->layout();
  return label;
}

Label::Label() {
  _anchorPoint = {0.5f, 0.5f};
  _cascadeOpacity = true;
  _cascadeColor = true;
}

// Setting the same text keeps the existing letter sprites, along with anything a caller did to
// them; new text replaces them.
void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  layout();
}

void Label::setAlignment(TextHAlignment alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  layout();
}

void Label::setMaxLineWidth(float width) {
  width = std::max(0.f, width);
  if (width == _maxLineWidth) return;
  _maxLineWidth = width;
  layout();
}

// Indexed by code point, not byte. Null also comes back for spaces, line breaks and characters
// without a drawable glyph.
Sprite* Label::getLetter(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _letters.size()) return nullptr;
  return _letters[static_cast<size_t>(index)];
}

// The label's global order is copied to its letters before each drawing pass, overwriting one set
// on a letter directly.
void Label::visit(DrawQueue& queue, const AffineTransform& parentToWorld) {
  for (const RefPtr<Sprite>& letter : _letters)
    if (letter) letter->setGlobalZOrder(_globalZOrder);
  Node::visit(queue, parentToWorld);
}

void Label::layout() {
  // A letter that was moved to another parent is left there; only this label's own children are
  // removed.
  for (const RefPtr<Sprite>& letter : _letters)
    if (letter && letter->getParent() == this) removeChild(letter);
  std::vector<uint32_t> text = decodeUtf8(_text);
  _letters.assign(text.size(), nullptr);
  _lineCount = 0;
  if (!_font) {
    setContentSize({0, 0});
    return;
  }

  // A missing glyph measures 0, matching the drawing loop below, which skips it without moving the
  // pen.
  auto advance = [&](size_t i) -> float {
    const BMFontGlyph* glyph = _font->findGlyph(text[i]);
    if (!glyph) return 0.f;
    int kerning = i > 0 ? _font->getKerning(text[i - 1], text[i]) : 0;
    return static_cast<float>(glyph->xAdvance + kerning);
  };
  const bool wrap = _maxLineWidth > 0.f;

  // Greedy line breaking: a word moves to the next line when it would
  // pass the maximum width; a word wider than a whole line is cut between
  // letters.
  std::vector<LineRange> lines;
  LineRange line;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    if (text[i] == kNewline) {
      line.end = i;
      lines.push_back(line);
      line = LineRange{i + 1, i + 1};
      ++i;
      continue;
    }
    size_t spacesBegin = i;
    float spaces = 0.f;
    while (i < n && text[i] == kSpace) spaces += advance(i++);
    if (i >= n || text[i] == kNewline) {
      line.end = i;  // trailing spaces belong to the line but not to its width
      continue;
    }
    size_t wordBegin = i;
    float word = 0.f;
    if (breaksAnywhere(text[i])) {
      word = advance(i++);
    } else {
      while (i < n && text[i] != kSpace && text[i] != kNewline && !breaksAnywhere(text[i])) word += advance(i++);
    }
    if (wrap && line.hasWord && line.width + spaces + word > _maxLineWidth) {
      line.end = spacesBegin;
      lines.push_back(line);
      line = LineRange{wordBegin, wordBegin};
      spaces = 0.f;
    }
    if (wrap && line.width + spaces + word > _maxLineWidth) {
      line.width += spaces;
      for (size_t k = wordBegin; k < i; ++k) {
        float a = advance(k);
        // Requiring hasWord puts at least one letter on each line, even one wider than the
        // maximum. Eight letters of 30 in a width of 100 split into 3, 3 and 2.
        if (line.hasWord && line.width + a > _maxLineWidth) {
          line.end = k;
          lines.push_back(line);
          line = LineRange{k, k};
        }
        line.width += a;
        line.end = k + 1;
        line.hasWord = true;
      }
      continue;
    }
    line.width += spaces + word;
    line.end = i;
    line.hasWord = true;
  }
  // The last line has no newline to close it. Empty text therefore still counts as one line and
  // has one line's height.
  lines.push_back(line);

  float blockWidth = 0.f;
  for (const LineRange& l : lines) blockWidth = std::max(blockWidth, l.width);
  const float lineHeight = static_cast<float>(_font->getLineHeight());
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  _lineCount = static_cast<int>(lines.size());
  setContentSize({blockWidth, blockHeight});

  const float alignFactor =
      _alignment == TextHAlignment::Center ? 0.5f : _alignment == TextHAlignment::Right ? 1.f : 0.f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const LineRange& l = lines[li];
    float top = blockHeight - lineHeight * static_cast<float>(li);
    // A line of 120 in a block of 200 starts at 0, 40 or 80 for left, centre or right.
    float pen = (blockWidth - l.width) * alignFactor;
    for (size_t k = l.begin; k < l.end; ++k) {
      const BMFontGlyph* glyph = _font->findGlyph(text[k]);
      if (!glyph) {
        if (text[k] != kSpace) reportMissingGlyph(_fontPath, text[k]);
        continue;
      }
      if (k > l.begin) pen += static_cast<float>(_font->getKerning(text[k - 1], text[k]));
      if (glyph->width > 0 && glyph->height > 0 && text[k] != kSpace) {
        Rect rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), static_cast<float>(glyph->width),
                  static_cast<float>(glyph->height));
        RefPtr<Sprite> letter = Sprite::createWithTexture(_font->getPageTexture(glyph->page), rect);
        // The label's y runs up while glyph offsets run down from the line's top, hence the
        // subtraction; half the size is added to reach the glyph's centre.
        letter->setPosition(pen + static_cast<float>(glyph->xOffset) + rect.size.width * 0.5f,
                            top - static_cast<float>(glyph->yOffset) - rect.size.height * 0.5f);
        addChild(letter);
        _letters[k] = letter;
      }
      pen += static_cast<float>(glyph->xAdvance);
    }
  }
}

}  // namespace eng
