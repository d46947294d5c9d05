/*
 * Draws a two-layer toggle: a background and, while selected, a cross on top of it. Loading
 * resolves five references into renderers, and draw() picks among them by the enabled and selected
 * flags, replacing a variant that has no picture with its plain counterpart.
 */
#include "engine/ui/CheckButton.h"

#include "engine/ui/ImageApply.h"

namespace eng::ui {

CheckButton::CheckButton() {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
}

void CheckButton::loadTextures(const CheckButtonPictures& pictures) {
  _background.setFrame(resolveImage(pictures.background));
  _backgroundSelected.setFrame(resolveImage(pictures.backgroundSelected));
  _cross.setFrame(resolveImage(pictures.cross));
  _backgroundDisabled.setFrame(resolveImage(pictures.backgroundDisabled));
  _crossDisabled.setFrame(resolveImage(pictures.crossDisabled));
  // A background that cannot be resolved leaves the earlier content size in place; the other four
  // pictures have no influence on it.
  if (_background.hasPicture()) setContentSize(_background.getPictureSize());
}

void CheckButton::loadTextures(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled, ImageSource source) {
  loadTextures(CheckButtonPictures{{source, background},
                                   {source, backgroundSelected},
                                   {source, cross},
                                   {source, backgroundDisabled},
                                   {source, crossDisabled}});
}

void CheckButton::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  PictureRenderer::Placement placement;
  placement.box = getContentSize();
  const PictureRenderer* back = &_background;
  const PictureRenderer* front = _selected ? &_cross : nullptr;
  // Disabled takes precedence: a selected, disabled button without a disabled background shows the
  // plain background, not the selected one.
  if (!isEnabled()) {
    if (_backgroundDisabled.hasPicture()) back = &_backgroundDisabled;
    if (front && _crossDisabled.hasPicture()) front = &_crossDisabled;
  } else if (_selected && _backgroundSelected.hasPicture()) {
    back = &_backgroundSelected;
  }
  // The background is queued before the cross so that the cross ends up over it.
  back->draw(queue, nodeToWorld, *this, placement);
  if (front) front->draw(queue, nodeToWorld, *this, placement);
}

}  // namespace eng::ui
