#pragma once
// A text in a bitmap font (BMFont .fnt file) whose text can be set at any
// time. Its content size is the text block's; the widget's colour,
// opacity and global z-order reach every letter.

#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextBMFont : public Widget {
 public:
  static RefPtr<TextBMFont> create();
  // A missing font logs once and shows nothing; the text is still kept.
  static RefPtr<TextBMFont> create(const std::string& text, const std::string& fontFile);
  TextBMFont();

  void setFntFile(const std::string& fontFile);
  const std::string& getFntFile() const { return _fontFile; }
  bool hasFont() const { return _label->getFont() != nullptr; }
  void setString(const std::string& text);
  const std::string& getString() const { return _label->getString(); }
  // The label that draws the letters (for per-letter effects).
  Label* getLabel() const { return _label.get(); }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  void fitToText();

  std::string _fontFile;
  // Not a child: the widget's children are only what content and code add.
  RefPtr<Label> _label;
};

}  // namespace eng::ui
