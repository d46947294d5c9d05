#pragma once
// A picture ready for drawing: its size, its decoded pixels while they are
// needed and, once a renderer has drawn it, that renderer's own copy.
//
// Which textures keep their pixels in memory:
// - A texture made from a file (the texture cache's) has a pixel source
//   that decodes the file again. Its pixels are dropped as soon as a
//   renderer holds its copy, so a drawn picture costs its memory once, and
//   are decoded again when asked for: by getImage(), or by a renderer that
//   lost its copy (a GPU context the platform took away).
// - A texture made from a picture in memory (createWithImage, or
//   TextureCache::addImage with an image and no source) keeps its pixels
//   for its whole life: nothing could make them again.
// - A texture decoded on first use (createDecodedOnFirstUse) holds no
//   pixels until it is drawn or asked for them; its size is the one it
//   was promised, and a file that turns out another size draws nothing.
// Size queries never need pixels, so textures can be loaded and measured
// without any window, and a run that never draws never uploads.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture : public Ref {
 public:
  // Decodes the texture's pixels again; an empty image when it cannot
  // (it logs why). Runs on the thread that asks for the pixels.
  using PixelSource = std::function<Image()>;

  // A picture in memory, kept. nullptr for an empty image. `name` is the
  // path it came from, if any (log lines).
  static RefPtr<Texture> createWithImage(Image image, const std::string& name = "");
  // Pixels decoded already, which `source` can make again: dropped after
  // upload. nullptr for an empty image.
  static RefPtr<Texture> createWithSource(Image image, PixelSource source, const std::string& name);
  // Nothing decoded yet: `source` is first asked when the texture is drawn
  // or its pixels are. Asserts a positive size and a source.
  static RefPtr<Texture> createDecodedOnFirstUse(int width, int height, PixelSource source,
                                                 const std::string& name);
  ~Texture() override;

  int getPixelsWide() const { return _width; }
  int getPixelsHigh() const { return _height; }
  // One design unit per pixel.
  Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  const std::string& getName() const { return _name; }

  // The pixels, decoded again from the source when they were dropped (or
  // never decoded). An empty image when they cannot be had: the source
  // failed or gave another size than the texture has; that is logged
  // once, and the texture stays empty from then on. The reference is
  // valid until dropPixels() or the next upload.
  const Image& getImage();
  // Whether decoded pixels are in memory now.
  bool hasPixels() const { return !_image.isEmpty(); }
  // Whether the pixels can be dropped and made again.
  bool hasPixelSource() const { return static_cast<bool>(_source); }
  // Bytes of decoded pixels in memory now.
  size_t getCpuPixelBytes() const { return _image.getPixels().size(); }
  // Frees the pixels of a texture that can make them again; a texture
  // without a source keeps them.
  void dropPixels();

  // The renderer's copy of the pixels. A renderer creates it on first use
  // and identifies itself by `owner`: when that renderer is gone (its
  // token has expired) the handle is dead and is neither used nor freed.
  struct BackendCopy {
    std::weak_ptr<void> owner;
    void* handle = nullptr;
    void (*destroy)(void* handle) = nullptr;
  };
  BackendCopy& backendCopy() { return _backend; }
  // Whether a living renderer holds a copy.
  bool hasBackendCopy() const { return _backend.handle && !_backend.owner.expired(); }
  // Frees the renderer's copy now (if its renderer still lives).
  void releaseBackendCopy();

 private:
  Texture(int width, int height, Image image, PixelSource source, std::string name);

  int _width;
  int _height;
  Image _image;
  PixelSource _source;
  std::string _name;
  bool _sourceFailed = false;
  BackendCopy _backend;
};

}  // namespace eng
