#pragma once
// A progress bar: its picture shown from one end up to `percent` of its
// width. The percent is fractional (bars that fill by 0.1 a tick) and kept
// within 0..100.

#include "engine/ui/ImageReference.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
 public:
  enum class Direction { LeftToRight, RightToLeft };

  static RefPtr<LoadingBar> create();
  static RefPtr<LoadingBar> create(const std::string& file, float percent = 0.f);
  static RefPtr<LoadingBar> create(const ImageReference& image, float percent = 0.f);
  LoadingBar();

  // The content size becomes the picture's.
  void loadTexture(const ImageReference& image);
  void loadTexture(const std::string& file) { loadTexture(ImageReference::file(file)); }
  bool hasPicture() const { return _picture.hasPicture(); }

  void setPercent(float percent);
  float getPercent() const { return _percent; }
  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  PictureRenderer _picture;
  float _percent = 100.f;
  Direction _direction = Direction::LeftToRight;
};

}  // namespace eng::ui
