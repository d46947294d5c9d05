#pragma once
// Names a picture for a widget or a sprite: either an image file under the
// asset root or a frame of the sprite-frame cache (loaded atlases).

#include <string>

namespace eng::ui {

enum class ImageSource { File, SpriteFrame };

struct ImageReference {
  ImageSource source = ImageSource::File;
  std::string name;  // file path or frame name; empty means "no picture"

  static ImageReference file(std::string path) { return {ImageSource::File, std::move(path)}; }
  static ImageReference frame(std::string frameName) { return {ImageSource::SpriteFrame, std::move(frameName)}; }
  bool empty() const { return name.empty(); }
  bool operator==(const ImageReference&) const = default;
};

}  // namespace eng::ui
