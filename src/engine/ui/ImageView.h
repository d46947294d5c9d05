#pragma once
// A picture stretched to the widget's content size (which starts as the
// picture's own). Setting the size after loading stretches the picture, as
// a rope whose length grows does.

#include "engine/ui/ImageReference.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
 public:
  static RefPtr<ImageView> create();
  static RefPtr<ImageView> create(const std::string& file, ImageSource source = ImageSource::File);
  ImageView();

  // Shows `image`; the content size becomes the picture's.
  void loadTexture(const ImageReference& image);
  bool hasPicture() const { return _picture.hasPicture(); }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  PictureRenderer _picture;
};

}  // namespace eng::ui
