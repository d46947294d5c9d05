/*
 * Keeps one renderer per state and picks between them at draw time from the enabled and
 * highlighted flags. Loading resolves a reference to a sprite frame and hands it to that state's
 * renderer. The choice is made afresh on each draw, so a new state or picture needs no further
 * call to show up.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ImageApply.h"

namespace eng::ui {

RefPtr<Button> Button::create() { return RefPtr<Button>(new Button()); }

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              ImageSource source) {
  RefPtr<Button> button = create();
  button->loadTextures(normal, pressed, disabled, source);
  return button;
}

Button::Button() {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
  loadTextureNormal({source, normal});
  loadTexturePressed({source, pressed});
  loadTextureDisabled({source, disabled});
}

void Button::loadTextureNormal(const ImageReference& image) {
  _normal.setFrame(resolveImage(image));
  // There is no hasPicture() check here, so a custom content size has to be set after this call or
  // it is overwritten.
  setContentSize(_normal.getPictureSize());
}

void Button::loadTexturePressed(const ImageReference& image) { _pressed.setFrame(resolveImage(image)); }

void Button::loadTextureDisabled(const ImageReference& image) { _disabled.setFrame(resolveImage(image)); }

Button::Look Button::getLook() const {
  // Disabled is tested first and therefore wins over a highlight.
  if (!isEnabled()) return Look::Disabled;
  return isHighlighted() ? Look::Pressed : Look::Normal;
}

void Button::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  PictureRenderer::Placement placement;
  placement.box = getContentSize();
  const PictureRenderer* picture = &_normal;
  switch (getLook()) {
    case Look::Disabled:
      if (_disabled.hasPicture()) picture = &_disabled;
      break;
    case Look::Pressed:
      if (_pressed.hasPicture()) picture = &_pressed;
      // The zoom also applies when the normal picture stands in for a missing pressed one. With
      // the default scale of 0.1 the factor is 1.1, while the content size stays as it is.
      if (_zoomOnPress) placement.zoom = 1.f + _zoomScale;
      break;
    case Look::Normal:
      break;
  }
  picture->draw(queue, nodeToWorld, *this, placement);
}

}  // namespace eng::ui
