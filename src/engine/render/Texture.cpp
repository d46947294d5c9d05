#include "engine/render/Texture.h"

#include <utility>

namespace eng {

RefPtr<Texture> Texture::createWithImage(Image image, const std::string& name) {
  if (image.isEmpty()) return nullptr;
  return RefPtr<Texture>(new Texture(std::move(image), name));
}

Texture::Texture(Image image, std::string name) : _image(std::move(image)), _name(std::move(name)) {}

Texture::~Texture() { releaseBackendCopy(); }

void Texture::releaseBackendCopy() {
  if (_backend.handle && _backend.destroy && !_backend.owner.expired()) _backend.destroy(_backend.handle);
  _backend = {};
}

}  // namespace eng
