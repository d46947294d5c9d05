#pragma once
// Textures shared by path. Everything that draws a picture file asks the
// cache, so a file is decoded once however many sprites show it (and again
// only when its dropped pixels are needed; see Texture.h). The cache also
// holds the run-time key of encrypted texture containers.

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
  // The texture of the picture at `path`, `width` x `height` pixels, whose
  // file is not read until the texture is drawn or its pixels are asked
  // for (a file of another size then draws nothing, logged). A texture
  // already cached under the path is returned as it is. nullptr, logged,
  // when the file is missing or the size is not positive.
  Texture* addImageDecodedOnFirstUse(const std::string& path, int width, int height);
  // Registers a picture made in memory under `key` (replacing one there).
  // Without a source it keeps its pixels; with one, they are dropped after
  // upload and made again by `source` when needed.
  Texture* addImage(const Image& image, const std::string& key, Texture::PixelSource source = nullptr);
  Texture* getTextureForKey(const std::string& path) const;

  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& path);
  // Drops every texture that nothing outside the cache holds any more.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return _textures.size(); }
  // What the cached textures hold as 32-bit pixels, in memory or in a
  // renderer's copy (a picture held in both counts once). A texture that
  // is not decoded yet holds nothing.
  size_t getTextureBytes() const;
  // The part of the cached textures' pixels held in memory (not yet
  // uploaded, kept for lack of a source, or asked for again).
  size_t getCpuPixelBytes() const;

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
  // Reads, decrypts and decodes the file again when asked (the texture's
  // pixel source), with the key given by the time it was made.
  Texture::PixelSource fileSource(const std::string& key, const std::string& fullPath) const;
  // The cached texture of `path`, under its name or the file it leads
  // to. `fullPath` is that file, looked up only when the name itself is
  // not a key (empty otherwise, and for a name that leads to no file).
  Texture* findCached(const std::string& path, std::string& fullPath) const;

  std::map<std::string, RefPtr<Texture>> _textures;
  std::set<std::string> _failed;  // paths already reported as broken
  std::array<uint32_t, 4> _keyParts{};
  unsigned _keyPartsSet = 0;
};

}  // namespace eng
