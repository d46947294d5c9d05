/*
 * Copies a pixel rectangle row by row, unclipped: callers must keep it inside both pictures.
 */
#include "assetc/Image.h"

#include <cstring>

namespace assetc {

void blitImage(const Image& src, int srcX, int srcY, int w, int h, Image& dst, int x, int y) {
  for (int row = 0; row < h; ++row) {
    std::memcpy(dst.pixel(x, y + row), src.pixel(srcX, srcY + row), static_cast<size_t>(w) * 4);
  }
}

}  // namespace assetc
