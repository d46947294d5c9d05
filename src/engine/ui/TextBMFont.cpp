#include "engine/ui/TextBMFont.h"

namespace eng::ui {

RefPtr<TextBMFont> TextBMFont::create() { return RefPtr<TextBMFont>(new TextBMFont()); }

RefPtr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
  RefPtr<TextBMFont> label = create();
  label->setFntFile(fontFile);
  label->setString(text);
  return label;
}

TextBMFont::TextBMFont() { setAnchorPoint({0.5f, 0.5f}); }

}  // namespace eng::ui
