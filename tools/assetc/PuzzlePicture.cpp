/*
 * Pixel work on the cut pieces: finding and cropping the visible part, making soft one-colour
 * silhouettes from the alpha channel, and comparing two pictures. The comparisons are tolerant on
 * purpose, because antialiasing shifts colours and edges slightly between pieces that look the
 * same. One counts visible differences where two placed pieces overlap, the other gives the share
 * of pixels in which two pieces differ.
 */
#include "assetc/PuzzlePicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace assetc {

namespace {

// Square maximum filter of an alpha plane.
std::vector<float> widened(const std::vector<float>& plane, int width, int height, int radius) {
  // A row pass followed by a column pass gives the maximum over the full square with far fewer
  // reads. With radius 1, a single opaque pixel becomes a 3 x 3 block.
  std::vector<float> rows(plane.size(), 0.f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float best = 0.f;
      for (int d = -radius; d <= radius; ++d) {
        const int sx = x + d;
        if (sx >= 0 && sx < width) best = std::max(best, plane[static_cast<size_t>(y) * width + sx]);
      }
      rows[static_cast<size_t>(y) * width + x] = best;
    }
  }
  std::vector<float> out(plane.size(), 0.f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float best = 0.f;
      for (int d = -radius; d <= radius; ++d) {
        const int sy = y + d;
        if (sy >= 0 && sy < height) best = std::max(best, rows[static_cast<size_t>(sy) * width + x]);
      }
      out[static_cast<size_t>(y) * width + x] = best;
    }
  }
  return out;
}

// Separable box blur of an alpha plane.
std::vector<float> blurred(const std::vector<float>& plane, int width, int height, int radius) {
  if (radius <= 0) return plane;
  // The divisor stays the full window even at the border, so whatever lies outside counts as
  // transparent and the shape fades there. With radius 1, a border pixel in an opaque row gets
  // 2/3.
  const float n = static_cast<float>(2 * radius + 1);
  std::vector<float> rows(plane.size(), 0.f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = 0.f;
      for (int d = -radius; d <= radius; ++d) {
        const int sx = x + d;
        if (sx >= 0 && sx < width) sum += plane[static_cast<size_t>(y) * width + sx];
      }
      rows[static_cast<size_t>(y) * width + x] = sum / n;
    }
  }
  std::vector<float> out(plane.size(), 0.f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = 0.f;
      for (int d = -radius; d <= radius; ++d) {
        const int sy = y + d;
        if (sy >= 0 && sy < height) sum += rows[static_cast<size_t>(sy) * width + x];
      }
      out[static_cast<size_t>(y) * width + x] = sum / n;
    }
  }
  return out;
}

}  // namespace

PixelBox visibleBox(const Image& image) {
  // The limits start inverted, so maxX is still -1 if no pixel has any alpha, and the result is
  // then an empty box.
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y)[3] == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  // Both limits are inclusive, hence the + 1: a single visible pixel gives a box of 1 x 1.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image cropImage(const Image& image, const PixelBox& box) {
  Image out(box.width, box.height);
  blitImage(image, box.x, box.y, box.width, box.height, out, 0, 0);
  return out;
}

// The result is larger than the piece by the padding on each side. The padding should be at least
// grow plus blur, or the soft rim is cut off at the picture's border.
Image silhouetteOf(const Image& piece, const SilhouetteStyle& style) {
  const int width = piece.width + 2 * style.padding;
  const int height = piece.height + 2 * style.padding;
  std::vector<float> plane(static_cast<size_t>(width) * height, 0.f);
  for (int y = 0; y < piece.height; ++y) {
    for (int x = 0; x < piece.width; ++x) {
      plane[static_cast<size_t>(y + style.padding) * width + x + style.padding] = piece.pixel(x, y)[3] / 255.f;
    }
  }
  // Widening comes first, so the blur softens the edge of the grown shape and the rim shows
  // outside the piece that covers it.
  plane = blurred(widened(plane, width, height, style.grow), width, height, style.blur);
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float a = plane[static_cast<size_t>(y) * width + x] * style.alpha;
      if (a <= 0.f) continue;
      uint8_t* p = out.pixel(x, y);
      p[0] = style.red;
      p[1] = style.green;
      p[2] = style.blue;
      // The half rounds to the nearest step: an alpha of 0.16 in the solid middle is stored as 41.
      p[3] = static_cast<uint8_t>(std::min(255.f, a * 255.f + 0.5f));
    }
  }
  return out;
}

int differingOverlap(const Image& a, const PixelBox& boxA, const Image& b, const PixelBox& boxB) {
  // The shared part of both boxes. When they do not meet, a range is empty or reversed, the loops
  // do not run and the count is 0.
  const int left = std::max(boxA.x, boxB.x);
  const int right = std::min(boxA.x + boxA.width, boxB.x + boxB.width);
  const int top = std::max(boxA.y, boxB.y);
  const int bottom = std::min(boxA.y + boxA.height, boxB.y + boxB.height);
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* pa = a.pixel(x - boxA.x, y - boxA.y);
      const uint8_t* pb = b.pixel(x - boxB.x, y - boxB.y);
      // Soft edges are skipped: both pixels must be mostly opaque for their order to matter.
      if (pa[3] < 160 || pb[3] < 160) continue;
      const int diff = std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]);
      // The three channel differences are added up, so 20 in each channel makes 60 and still
      // passes as the same colour.
      if (diff > 60) ++count;
    }
  }
  return count;
}

namespace {

bool samePixel(const uint8_t* a, const uint8_t* b) {
  const bool solidA = a[3] >= 128, solidB = b[3] >= 128;
  // Alpha is judged only as solid or not, and two clear pixels match whatever colour they carry.
  if (solidA != solidB) return false;
  if (!solidA) return true;
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 60;
}

// Pixels of `a` (at (ax, ay) on the shared canvas) that no pixel of `b`
// within one pixel matches: a part drawn half a pixel elsewhere is the same.
int unmatchedPixels(const Image& a, int ax, int ay, const Image& b, int bx, int by, int width, int height) {
  // Stands for the space around a picture. It is static because the lambda returns a pointer to
  // it.
  static const uint8_t clear[4] = {0, 0, 0, 0};
  auto at = [](const Image& image, int x, int y) -> const uint8_t* {
    return x < 0 || y < 0 || x >= image.width || y >= image.height ? clear : image.pixel(x, y);
  };
  int unmatched = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* pa = at(a, x - ax, y - ay);
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy)
        for (int dx = -1; dx <= 1 && !matched; ++dx) matched = samePixel(pa, at(b, x + dx - bx, y + dy - by));
      if (!matched) ++unmatched;
    }
  }
  return unmatched;
}

}  // namespace

float pictureDifference(const Image& a, const Image& b) {
  constexpr int kSizeSlack = 2;
  // Pieces whose sizes differ by more than 2 pixels count as wholly different, without looking at
  // their pixels.
  if (std::abs(a.width - b.width) > kSizeSlack || std::abs(a.height - b.height) > kSizeSlack) return 1.f;
  const int width = std::max(a.width, b.width);
  const int height = std::max(a.height, b.height);
  // Both pictures are centred on a canvas that holds either. A piece 2 pixels narrower starts at
  // 1; one that is 1 narrower starts at 0, and the one-pixel search absorbs the rest.
  const int ax = (width - a.width) / 2, ay = (height - a.height) / 2;
  const int bx = (width - b.width) / 2, by = (height - b.height) / 2;
  // Both directions are needed. A thin line found only in b leaves each pixel of a with a match
  // beside it, and shows up only when b's pixels are looked up in a.
  const int unmatched = std::max(unmatchedPixels(a, ax, ay, b, bx, by, width, height),
                                 unmatchedPixels(b, bx, by, a, ax, ay, width, height));
  // The share is of the whole canvas, clear pixels included: 80 unmatched pixels on 100 x 80 give
  // 0.01.
  return static_cast<float>(unmatched) / static_cast<float>(width * height);
}

}  // namespace assetc
