#pragma once
// A button: a normal, a pressed and a disabled picture (files or sprite
// frames). Its content size is the normal picture's. While pressed it shows
// the pressed picture and, with zoom on press, grows its picture by the
// zoom scale (children keep their size).

#include <string>

#include "engine/ui/ImageReference.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
 public:
  static RefPtr<Button> create();
  // Empty `pressed` or `disabled` show the normal picture in that state.
  static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                               const std::string& disabled = "", ImageSource source = ImageSource::File);
  Button();

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    ImageSource source = ImageSource::File);
  void loadTextureNormal(const ImageReference& image);
  void loadTexturePressed(const ImageReference& image);
  void loadTextureDisabled(const ImageReference& image);
  bool hasNormalPicture() const { return _normal.hasPicture(); }

  void setZoomOnPress(bool enabled) { _zoomOnPress = enabled; }
  bool isZoomOnPress() const { return _zoomOnPress; }
  // A pressed button's picture is 1 + zoomScale times its size.
  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }

  enum class Look { Normal, Pressed, Disabled };
  // What the button shows now.
  Look getLook() const;

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  PictureRenderer _normal, _pressed, _disabled;
  bool _zoomOnPress = false;
  float _zoomScale = 0.1f;
};

}  // namespace eng::ui
