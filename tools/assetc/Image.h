#pragma once
// An RGBA picture with straight (not premultiplied) alpha, rows top to bottom.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetc {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Copies src into dst with its top-left corner at (x, y); no blending.
void blitImage(const Image& src, int srcX, int srcY, int w, int h, Image& dst, int x, int y);

}  // namespace assetc
