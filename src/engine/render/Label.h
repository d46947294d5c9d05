#pragma once
// Text in a bitmap font. Every visible letter is a Sprite child of the
// label, so each one can be moved, scaled or faded on its own
// (getLetter()); the label's colour and opacity reach all its letters.
// The label's origin is the bottom-left of its text block; its anchor is
// the centre.

#include <string>
#include <vector>

#include "engine/render/BMFont.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
 public:
  // A missing or broken font gives an empty label (logged once per font).
  // `maxLineWidth` > 0 wraps lines at spaces (or anywhere in CJK text)
  // before they grow wider.
  static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                        TextHAlignment alignment = TextHAlignment::Left, float maxLineWidth = 0.f);
  Label();

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return _alignment; }
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return _maxLineWidth; }
  BMFont* getFont() const { return _font; }

  // Characters of the text (code points, line breaks included).
  int getStringLength() const { return static_cast<int>(_letters.size()); }
  // The sprite of character `index`; nullptr for spaces, line breaks,
  // characters the font lacks and indices out of range.
  Sprite* getLetter(int index) const;
  int getLineCount() const { return _lineCount; }

  // Letters follow the label's global z-order.
  void visit(DrawQueue& queue, const AffineTransform& parentToWorld) override;

 private:
  void layout();

  RefPtr<BMFont> _font;
  std::string _fontPath;
  std::string _text;
  TextHAlignment _alignment = TextHAlignment::Left;
  float _maxLineWidth = 0.f;
  // By character; nullptr where nothing is drawn. Held, so a letter that
  // a caller took off the label is still safe to look at.
  std::vector<RefPtr<Sprite>> _letters;
  int _lineCount = 0;
};

}  // namespace eng
