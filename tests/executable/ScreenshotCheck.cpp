// screenshot_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that
// size showing a picture (more than one colour), else says why and exits 1.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/render/Image.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screenshot_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "screenshot_check: %s was not written\n", argv[1]);
    return 1;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::Image image = eng::Image::decode(bytes, argv[1]);
  int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (image.getWidth() != width || image.getHeight() != height) {
    std::fprintf(stderr, "screenshot_check: %s is %dx%d, expected %dx%d\n", argv[1], image.getWidth(),
                 image.getHeight(), width, height);
    return 1;
  }
  std::set<uint32_t> colours;
  // Samples every seventh pixel in both directions and stops at 16 colours, which is already well
  // past the limit below. A 1334 x 750 picture gives at most 191 * 108 samples.
  for (int y = 0; y < height && colours.size() < 16; y += 7)
    for (int x = 0; x < width && colours.size() < 16; x += 7) {
      eng::Color4B c = image.pixelAt(x, y);
      // Packs red, green and blue into one number, so {1, 2, 3} becomes 0x010203. Alpha is left
      // out: pixels that differ only in opacity count as one colour.
      colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  // Three sampled colours still fail; four are enough.
  if (colours.size() < 4) {
    std::fprintf(stderr, "screenshot_check: %s is nearly blank (%zu colours)\n", argv[1], colours.size());
    return 1;
  }
  std::printf("screenshot_check: %s is %dx%d with a picture\n", argv[1], width, height);
  return 0;
}
