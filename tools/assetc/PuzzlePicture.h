#pragma once
// Picture work of the puzzle compiler: cutting a piece out of its full-screen
// drawing, and the soft silhouettes the game shows where pieces belong.

#include <cstdint>

#include "assetc/Image.h"

namespace assetc {

struct PixelBox {
  int x = 0;
  int y = 0;  // from the top
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest box holding every pixel that is not fully transparent.
PixelBox visibleBox(const Image& image);
Image cropImage(const Image& image, const PixelBox& box);

struct SilhouetteStyle {
  int padding = 6;      // grown on every side, so the centre stays the piece's
  int grow = 2;         // the shape is widened by this many pixels ...
  int blur = 2;         // ... and its edge softened over this many
  uint8_t red = 0x2E, green = 0x2A, blue = 0x3B;
  float alpha = 0.6f;
};

// A flat, soft-edged copy of the picture's shape, `padding` larger on every side.
Image silhouetteOf(const Image& piece, const SilhouetteStyle& style);

// Pixels where both pictures (placed at their boxes on one canvas) are
// solid and differ in colour: where stacking order shows.
int differingOverlap(const Image& a, const PixelBox& boxA, const Image& b, const PixelBox& boxB);

// The share of pixels (0..1) that differ between two pictures laid centre on
// centre: one solid where the other is clear, or both solid in different
// colours; 1 when their sizes differ by more than a couple of pixels.
float pictureDifference(const Image& a, const Image& b);

}  // namespace assetc
