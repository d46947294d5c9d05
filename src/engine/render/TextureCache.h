#pragma once
// Textures shared by path. Everything that draws a picture file asks the
// cache, so a file is decoded once however many sprites show it. The cache
// also holds the run-time key of encrypted texture containers.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache* getInstance();

  // The texture of the picture at `path` (PNG, JPEG or the encrypted
  // container), loaded on first use. nullptr when the file is missing or
  // cannot be decoded; that is logged once per path.
  Texture* addImage(const std::string& path);
  // Registers a picture made in memory under `key` (replacing one there).
  Texture* addImage(const Image& image, const std::string& key);
  Texture* getTextureForKey(const std::string& path) const;

  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& path);
  // Drops every texture that nothing outside the cache holds any more.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return _textures.size(); }
  // What the cached textures take as 32-bit pixels (as a GPU keeps them).
  size_t getTextureBytes() const;

  // The 128-bit key of encrypted containers, in four 32-bit parts
  // (index 0 to 3; part 0 holds the first key bytes). Setting a part to a
  // new value lets files that failed before be tried again.
  void setEncryptionKeyPart(int index, uint32_t part);
  bool hasEncryptionKey() const { return _keyPartsSet == 0xF; }

  // Back to the state of a fresh process (tests).
  void reset();

 private:
  TextureCache() = default;
  RefPtr<Texture> load(const std::string& key, const std::string& fullPath);

  std::map<std::string, RefPtr<Texture>> _textures;
  std::set<std::string> _failed;  // paths already reported as broken
  std::array<uint32_t, 4> _keyParts{};
  unsigned _keyPartsSet = 0;
};

}  // namespace eng
