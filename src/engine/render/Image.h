#pragma once
// Decoded pixels in memory: 8-bit RGBA, rows top to bottom. PNG pictures
// decode through our plain-picture reader (PlainPng.h) or libpng, JPEG
// through SDL2_image; writing goes through libpng. Nothing here needs a
// window or a renderer, so tests can load and inspect pictures.

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

// Leaves new elements uninitialised on resize: a picture's buffer is
// written whole by its decoder, so clearing megabytes first is wasted.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class Image {
 public:
  using Pixels = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

  Image() = default;
  // A picture filled with one colour.
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});
  // A picture of rows already decoded: width * height * 4 bytes of RGBA.
  static Image withPixels(int width, int height, Pixels pixels);

  // Decodes PNG or JPEG bytes. On failure logs "<name>: <reason>" once and
  // returns an empty image; `name` is only used in that line.
  static Image decode(const std::vector<uint8_t>& bytes, const std::string& name);
  static Image decode(const uint8_t* bytes, size_t size, const std::string& name);

  bool isEmpty() const { return _width <= 0 || _height <= 0; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  // Row-major RGBA, width * height * 4 bytes, first row at the top.
  const Pixels& getPixels() const { return _pixels; }
  Pixels& getPixels() { return _pixels; }

  // (x, y) from the top-left corner; outside the picture reads transparent black.
  Color4B pixelAt(int x, int y) const;
  void setPixel(int x, int y, Color4B color);

  // Whether the file held one grey channel and no alpha (a coverage mask,
  // as font tools write pages); decoded, it is an opaque grey picture.
  bool wasSingleChannel() const { return _singleChannel; }
  // Turns a coverage mask into white whose alpha is the grey.
  void greyToAlpha();

  // PNG encoding of the picture; empty on failure (logged).
  std::vector<uint8_t> encodePng() const;
  // Writes a PNG file; false (logged with the path) when it cannot.
  bool savePng(const std::string& path) const;

 private:
  // Larger than any picture of ours (8192 x 8192): a damaged header must
  // not ask for gigabytes.
  static constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;
  // Every PNG libpng reads, for what the plain reader declines.
  static Image decodeAnyPng(const uint8_t* bytes, size_t size, const std::string& name);

  int _width = 0;
  int _height = 0;
  bool _singleChannel = false;
  Pixels _pixels;
};

}  // namespace eng
