#include "engine/render/TextureCache.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/EncryptedTexture.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  auto found = _textures.find(path);
  if (found != _textures.end()) return found->second;
  if (_failed.count(path)) return nullptr;
  // Keyed by the file the name leads to, so two names of one file share
  // the texture.
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  if (!fullPath.empty()) {
    found = _textures.find(fullPath);
    if (found != _textures.end()) return found->second;
  }
  RefPtr<Texture> texture = load(path, fullPath);
  if (!texture) {
    _failed.insert(path);
    return nullptr;
  }
  _textures[fullPath] = texture;
  return texture;
}

size_t TextureCache::getTextureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, texture] : _textures)
    bytes += static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
  return bytes;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
  RefPtr<Texture> texture = Texture::createWithImage(image, key);
  if (!texture) {
    log("texture %s: empty picture", key.c_str());
    return nullptr;
  }
  _failed.erase(key);
  _textures[key] = texture;
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
  auto found = _textures.find(path);
  if (found == _textures.end()) found = _textures.find(FileUtils::getInstance()->fullPathForFilename(path));
  return found == _textures.end() ? nullptr : found->second.get();
}

RefPtr<Texture> TextureCache::load(const std::string& key, const std::string& fullPath) {
  if (fullPath.empty()) {
    log("texture %s: file not found", key.c_str());
    return nullptr;
  }
  std::optional<std::string> data = FileUtils::getInstance()->getDataFromFile(fullPath);
  if (!data) return nullptr;  // FileUtils said why
  std::vector<uint8_t> bytes(data->begin(), data->end());
  if (isEncryptedTexture(bytes.data(), bytes.size())) {
    if (!hasEncryptionKey()) {
      log("texture %s: encrypted, but no key has been given", key.c_str());
      return nullptr;
    }
    bytes = readEncryptedTexture(bytes, TextureKey::fromParts(_keyParts), key);
    if (bytes.empty()) return nullptr;  // the reader logged why
  }
  return Texture::createWithImage(Image::decode(bytes, key), key);
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second.get() == texture) {
      _textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& path) {
  if (Texture* texture = getTextureForKey(path)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second->getReferenceCount() == 1)
      it = _textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::setEncryptionKeyPart(int index, uint32_t part) {
  assert(index >= 0 && index < 4 && "texture key parts are numbered 0 to 3");
  if (index < 0 || index >= 4) return;
  size_t i = static_cast<size_t>(index);
  bool changed = !(_keyPartsSet & (1u << i)) || _keyParts[i] != part;
  _keyParts[i] = part;
  _keyPartsSet |= 1u << i;
  if (changed) _failed.clear();
}

void TextureCache::reset() {
  _textures.clear();
  _failed.clear();
  _keyParts = {};
  _keyPartsSet = 0;
}

}  // namespace eng
