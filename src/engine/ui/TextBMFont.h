#pragma once
// A text in a bitmap font (BMFont .fnt file) whose text can be set at any
// time.
//
// NOT BUILT YET: drawing the letters waits for the render module's
// bitmap-font label. Until it lands the widget keeps its text and font
// name, reports hasFont() false and draws nothing.

#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

class TextBMFont : public Widget {
 public:
  static RefPtr<TextBMFont> create();
  static RefPtr<TextBMFont> create(const std::string& text, const std::string& fontFile);
  TextBMFont();

  void setFntFile(const std::string& fontFile) { _fontFile = fontFile; }
  const std::string& getFntFile() const { return _fontFile; }
  // Whether the font could be loaded (always false until the label lands).
  bool hasFont() const { return false; }
  void setString(const std::string& text) { _text = text; }
  const std::string& getString() const { return _text; }

 private:
  std::string _text;
  std::string _fontFile;
};

}  // namespace eng::ui
