/*
 * Resolves a reference to a frame and draws it stretched over the content size.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/ImageApply.h"

namespace eng::ui {

RefPtr<ImageView> ImageView::create() { return RefPtr<ImageView>(new ImageView()); }

RefPtr<ImageView> ImageView::create(const std::string& file, ImageSource source) {
  RefPtr<ImageView> view = create();
  view->loadTexture({source, file});
  return view;
}

ImageView::ImageView() { setAnchorPoint({0.5f, 0.5f}); }

void ImageView::loadTexture(const ImageReference& image) {
  _picture.setFrame(resolveImage(image));
  // A found picture replaces any size set earlier, so resize after loading: a 50x20 picture then
  // set to 50x200 is drawn ten times as tall.
  if (_picture.hasPicture()) setContentSize(_picture.getPictureSize());
}

void ImageView::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  PictureRenderer::Placement placement;
  placement.box = getContentSize();
  placement.stretch = true;
  _picture.draw(queue, nodeToWorld, *this, placement);
}

}  // namespace eng::ui
