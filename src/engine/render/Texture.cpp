/*
 * Manages a picture's two copies, the decoded pixels and a renderer's own. getImage() is where the
 * pixel source runs, and dropPixels() undoes its work so that the next call decodes again. A
 * failure is remembered in _sourceFailed, which nothing here clears.
 */
#include "engine/render/Texture.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

RefPtr<Texture> Texture::createWithImage(Image image, const std::string& name) {
  if (image.isEmpty()) return nullptr;
  // Read before the call, since moving the image in the same argument list could empty it first.
  const int w = image.getWidth(), h = image.getHeight();
  return RefPtr<Texture>(new Texture(w, h, std::move(image), nullptr, name));
}

RefPtr<Texture> Texture::createWithSource(Image image, PixelSource source, const std::string& name) {
  if (image.isEmpty()) return nullptr;
  const int w = image.getWidth(), h = image.getHeight();
  return RefPtr<Texture>(new Texture(w, h, std::move(image), std::move(source), name));
}

RefPtr<Texture> Texture::createDecodedOnFirstUse(int width, int height, PixelSource source,
                                                 const std::string& name) {
  assert(width > 0 && height > 0 && source && "a texture decoded on first use needs its size and a source");
  // Repeats the assert's test for builds where NDEBUG removes it.
  if (width <= 0 || height <= 0 || !source) return nullptr;
  return RefPtr<Texture>(new Texture(width, height, Image(), std::move(source), name));
}

Texture::Texture(int width, int height, Image image, PixelSource source, std::string name)
    : _width(width), _height(height), _image(std::move(image)), _source(std::move(source)), _name(std::move(name)) {}

Texture::~Texture() { releaseBackendCopy(); }

const Image& Texture::getImage() {
  if (!_image.isEmpty() || !_source || _sourceFailed) return _image;
  Image decoded = _source();
  if (decoded.isEmpty()) {
    // The source said why; asking again every frame would say it again.
    _sourceFailed = true;
    return _image;
  }
  // Sprite frames were checked against the promised size, so a picture of another size cannot
  // stand in.
  if (decoded.getWidth() != _width || decoded.getHeight() != _height) {
    log("texture %s: decoded as %dx%d, but it is %dx%d; not drawn", _name.c_str(), decoded.getWidth(),
        decoded.getHeight(), _width, _height);
    _sourceFailed = true;
    return _image;
  }
  _image = std::move(decoded);
  return _image;
}

void Texture::dropPixels() {
  if (_source) _image = Image();
}

void Texture::releaseBackendCopy() {
  // An expired owner means the handle died with its renderer, so destroy must not see it.
  if (_backend.handle && _backend.destroy && !_backend.owner.expired()) _backend.destroy(_backend.handle);
  // Cleared in either case, so a second call does nothing.
  _backend = {};
}

}  // namespace eng
