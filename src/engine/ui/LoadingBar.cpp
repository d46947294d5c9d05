/*
 * Keeps a percentage and a picture, and at draw time turns them into a placement that stretches
 * the picture over the content box and shows part of its width.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImageApply.h"

namespace eng::ui {

RefPtr<LoadingBar> LoadingBar::create() { return RefPtr<LoadingBar>(new LoadingBar()); }

RefPtr<LoadingBar> LoadingBar::create(const std::string& file, float percent) {
  return create(ImageReference::file(file), percent);
}

RefPtr<LoadingBar> LoadingBar::create(const ImageReference& image, float percent) {
  RefPtr<LoadingBar> bar = create();
  bar->loadTexture(image);
  bar->setPercent(percent);
  return bar;
}

LoadingBar::LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }

void LoadingBar::loadTexture(const ImageReference& image) {
  _picture.setFrame(resolveImage(image));
  // An image that resolves to no frame leaves the old content size in place instead of shrinking
  // the bar to zero.
  if (_picture.hasPicture()) setContentSize(_picture.getPictureSize());
}

void LoadingBar::setPercent(float percent) {
  // NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first; 130 gives
  // 100, but infinity gives 0.
  _percent = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

void LoadingBar::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  PictureRenderer::Placement placement;
  placement.box = getContentSize();
  placement.stretch = true;
  placement.visibleFraction = _percent / 100.f;
  placement.fromRight = _direction == Direction::RightToLeft;
  _picture.draw(queue, nodeToWorld, *this, placement);
}

}  // namespace eng::ui
