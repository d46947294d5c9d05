/*
 * Keeps one texture per file and gives out raw pointers that the cache's references keep alive. A
 * request goes through findCached first; on a miss, addImage decodes at once, while
 * addImageDecodedOnFirstUse stores only a size and a source. Both use fileSource, so a picture is
 * read the same way the first time and after its pixels were dropped. Names that failed wait in
 * _failed and are turned away without another log line.
 */
#include "engine/render/TextureCache.h"

#include <cassert>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/EncryptedTexture.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

// The name is tried as a key before any file lookup, which finds pictures stored under a key of
// the caller's choice. fullPath is filled only when that first try misses, and stays empty when no
// file is found.
Texture* TextureCache::findCached(const std::string& path, std::string& fullPath) const {
  fullPath.clear();
  auto found = _textures.find(path);
  if (found != _textures.end()) return found->second;
  // Keyed by the file the name leads to, so two names of one file share
  // the texture.
  fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  if (fullPath.empty()) return nullptr;
  found = _textures.find(fullPath);
  return found == _textures.end() ? nullptr : found->second.get();
}

Texture* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (_failed.count(path)) return nullptr;
  std::string fullPath;
  if (Texture* cached = findCached(path, fullPath)) return cached;
  RefPtr<Texture> texture = load(path, fullPath);
  if (!texture) {
    _failed.insert(path);
    return nullptr;
  }
  // Stored under the resolved path, while _failed holds the name as it was asked for.
  _textures[fullPath] = texture;
  return texture;
}

Texture* TextureCache::addImageDecodedOnFirstUse(const std::string& path, int width, int height) {
  if (path.empty()) return nullptr;
  if (_failed.count(path)) return nullptr;
  std::string fullPath;
  if (Texture* cached = findCached(path, fullPath)) return cached;
  if (fullPath.empty()) {
    log("texture %s: file not found", path.c_str());
    _failed.insert(path);
    return nullptr;
  }
  // Not recorded in _failed: the file exists, and a later call with a usable size may succeed.
  if (width <= 0 || height <= 0) {
    log("texture %s: a size of %dx%d cannot be decoded later", path.c_str(), width, height);
    return nullptr;
  }
  RefPtr<Texture> texture = Texture::createDecodedOnFirstUse(width, height, fileSource(path, fullPath), path);
  _textures[fullPath] = texture;
  return texture;
}

size_t TextureCache::getTextureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, texture] : _textures) {
    // A texture that holds neither copy costs nothing yet. One with both is counted once.
    if (!texture->hasPixels() && !texture->hasBackendCopy()) continue;
    // Four bytes per pixel, so 100x50 adds 20000. Widening before the multiplication keeps large
    // sizes from overflowing int.
    bytes += static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
  }
  return bytes;
}

size_t TextureCache::getCpuPixelBytes() const {
  size_t bytes = 0;
  for (const auto& [key, texture] : _textures) bytes += texture->getCpuPixelBytes();
  return bytes;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key, Texture::PixelSource source) {
  RefPtr<Texture> texture =
      source ? Texture::createWithSource(image, std::move(source), key) : Texture::createWithImage(image, key);
  if (!texture) {
    log("texture %s: empty picture", key.c_str());
    return nullptr;
  }
  // A picture supplied under this key overrides an earlier failure to load it.
  _failed.erase(key);
  // Replaces a texture already stored there; whoever holds a reference to the old one keeps it.
  _textures[key] = texture;
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
  std::string fullPath;
  return findCached(path, fullPath);
}

RefPtr<Texture> TextureCache::load(const std::string& key, const std::string& fullPath) {
  if (fullPath.empty()) {
    log("texture %s: file not found", key.c_str());
    return nullptr;
  }
  Texture::PixelSource source = fileSource(key, fullPath);
  // A failed read or decode gives an empty image, which createWithSource turns into nullptr, and
  // addImage then marks the name as failed.
  Image image = source();
  return Texture::createWithSource(std::move(image), std::move(source), key);
}

Texture::PixelSource TextureCache::fileSource(const std::string& key, const std::string& fullPath) const {
  std::optional<TextureKey> textureKey;
  // The key is copied into the source, so key parts set later do not affect textures that exist
  // already.
  if (hasEncryptionKey()) textureKey = TextureKey::fromParts(_keyParts);
  return [key, fullPath, textureKey]() -> Image {
    std::optional<std::string> data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (!data) return {};  // FileUtils said why
    std::vector<uint8_t> bytes(data->begin(), data->end());
    // Frees the first copy of the file before decoding, which needs memory of its own.
    data.reset();
    if (isEncryptedTexture(bytes.data(), bytes.size())) {
      if (!textureKey) {
        log("texture %s: encrypted, but no key has been given", key.c_str());
        return {};
      }
      bytes = readEncryptedTexture(bytes, *textureKey, key);
      if (bytes.empty()) return {};  // the reader logged why
    }
    return Image::decode(bytes, key);
  };
}

void TextureCache::removeTexture(Texture* texture) {
  // Searches by pointer because the caller need not know the key. Each entry is stored with a
  // newly made texture, so one match is enough.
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
    // A count of 1 means that only the cache still holds the texture.
    if (it->second->getReferenceCount() == 1)
      it = _textures.erase(it);
    else
      ++it;
  }
}

// _failed is kept, so names that could not be loaded are still turned away.
void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::setEncryptionKeyPart(int index, uint32_t part) {
  assert(index >= 0 && index < 4 && "texture key parts are numbered 0 to 3");
  if (index < 0 || index >= 4) return;
  size_t i = static_cast<size_t>(index);
  // A part given for the first time counts as a change even if it equals the stored value. Each
  // part has its own bit: index 2 sets the bit worth 4.
  bool changed = !(_keyPartsSet & (1u << i)) || _keyParts[i] != part;
  _keyParts[i] = part;
  _keyPartsSet |= 1u << i;
  // Pictures that failed under the old key may decode now, so every failed name gets another try.
  if (changed) _failed.clear();
}

void TextureCache::reset() {
  _textures.clear();
  _failed.clear();
  _keyParts = {};
  _keyPartsSet = 0;
}

}  // namespace eng
