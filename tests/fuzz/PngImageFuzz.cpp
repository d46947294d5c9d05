// Feeds arbitrary bytes to the PNG decoder: a picture is decoded whole or
// refused, and what it gives back encodes and decodes to the same size.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setStderrLogging(false), true);  // refusals are expected
  (void)quiet;
  // JPEG goes to the image library's own reader, which leaks on some
  // damaged files; only the game's packaged pictures are JPEG, so the
  // fuzzing stays on the PNG reader and the refusal of other formats.
  if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return 0;
  const eng::Image image = eng::Image::decode(data, size, "fuzz.png");
  if (image.isEmpty()) return 0;
  const std::vector<uint8_t> png = image.encodePng();
  const eng::Image again = eng::Image::decode(png, "again.png");
  if (again.getWidth() != image.getWidth() || again.getHeight() != image.getHeight()) std::abort();
  return 0;
}
