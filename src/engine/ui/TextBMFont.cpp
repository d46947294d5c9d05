/*
 * Draws a bitmap-font text through a label that the widget owns. setString() and setFntFile() end
 * in fitToText(), which gives the widget the label's size, and draw() passes on the inherited look
 * before visiting the label.
 */
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

RefPtr<TextBMFont> TextBMFont::create() { return RefPtr<TextBMFont>(new TextBMFont()); }

RefPtr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
  RefPtr<TextBMFont> widget = create();
  widget->_fontFile = fontFile;
  widget->_label = Label::createWithBMFont(fontFile, text);
  widget->fitToText();
  return widget;
}

TextBMFont::TextBMFont() : _label(makeRef<Label>()) { setAnchorPoint({0.5f, 0.5f}); }

void TextBMFont::setFntFile(const std::string& fontFile) {
  _fontFile = fontFile;
  // The old label is replaced and only its text carried over, so a pointer taken earlier from
  // getLabel() no longer reaches the drawn letters.
  _label = Label::createWithBMFont(fontFile, _label->getString());
  fitToText();
}

void TextBMFont::setString(const std::string& text) {
  _label->setString(text);
  fitToText();
}

void TextBMFont::fitToText() {
  // The label's box sits exactly on the widget's content box.
  _label->setAnchorPoint({0.f, 0.f});
  _label->setPosition(0.f, 0.f);
  setContentSize(_label->getContentSize());
}

void TextBMFont::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  _label->updateDisplayedOpacity(getDisplayedOpacity());
  _label->updateDisplayedColor(getDisplayedColor());
  _label->setGlobalZOrder(getGlobalZOrder());
  _label->visit(queue, nodeToWorld);
}

}  // namespace eng::ui
