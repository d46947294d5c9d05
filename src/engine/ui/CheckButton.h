#pragma once
// What check boxes and radio buttons share: a background picture, a
// picture shown over it while selected (the cross), selected and disabled
// variants, and a selection state. Content size is the background's.

#include <string>

#include "engine/ui/ImageReference.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

struct CheckButtonPictures {
  ImageReference background;
  ImageReference backgroundSelected;  // empty: the background
  ImageReference cross;               // shown over the background while selected
  ImageReference backgroundDisabled;  // empty: the background
  ImageReference crossDisabled;       // empty: the cross
};

class CheckButton : public Widget {
 public:
  void loadTextures(const CheckButtonPictures& pictures);
  // Files or frames for every picture at once; empty names show nothing there.
  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, ImageSource source = ImageSource::File);

  bool isSelected() const { return _selected; }
  // Changes the state without any selection event.
  virtual void setSelected(bool selected) { _selected = selected; }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 protected:
  CheckButton();

 private:
  PictureRenderer _background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled;
  bool _selected = false;
};

}  // namespace eng::ui
