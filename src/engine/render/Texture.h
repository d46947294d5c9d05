#pragma once
// A picture ready for drawing: its decoded pixels plus, once a renderer has
// drawn it, that renderer's own copy. The pixels stay in memory, so a
// texture can be loaded and measured without any window (tests, layout).

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture : public Ref {
 public:
  // nullptr for an empty image. `name` is the path it came from, if any.
  static RefPtr<Texture> createWithImage(Image image, const std::string& name = "");
  ~Texture() override;

  int getPixelsWide() const { return _image.getWidth(); }
  int getPixelsHigh() const { return _image.getHeight(); }
  // One design unit per pixel.
  Size getContentSize() const {
    return {static_cast<float>(_image.getWidth()), static_cast<float>(_image.getHeight())};
  }
  const Image& getImage() const { return _image; }
  const std::string& getName() const { return _name; }

  // The renderer's copy of the pixels. A renderer creates it on first use
  // and identifies itself by `owner`: when that renderer is gone (its
  // token has expired) the handle is dead and is neither used nor freed.
  struct BackendCopy {
    std::weak_ptr<void> owner;
    void* handle = nullptr;
    void (*destroy)(void* handle) = nullptr;
  };
  BackendCopy& backendCopy() { return _backend; }
  // Frees the renderer's copy now (if its renderer still lives).
  void releaseBackendCopy();

 private:
  Texture(Image image, std::string name);

  Image _image;
  std::string _name;
  BackendCopy _backend;
};

}  // namespace eng
