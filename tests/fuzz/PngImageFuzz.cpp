// Feeds arbitrary bytes to the PNG decoder: a picture is decoded whole or
// refused, and what it gives back encodes and decodes to the same size.
// Whatever the quick reader of plain pictures takes, libpng's own reader
// must take too and read to the very same pixels. Each input is also tried
// with its chunks' CRCs made right, or mutations would seldom get past
// the checksums into the inflating and unfiltering.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PlainPng.h"

namespace {

constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;

void checkAgainstLibpng(const eng::Image& plain, const uint8_t* data, size_t size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) std::abort();
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) std::abort();
  if (pixels.size() != plain.getPixels().size() ||
      std::memcmp(pixels.data(), plain.getPixels().data(), pixels.size()) != 0)
    std::abort();
}

// The bytes with every whole chunk's CRC recomputed.
std::vector<uint8_t> withRightCrcs(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                            (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (length > bytes.size() - at - 12) break;
    const uLong crc = crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4));
    uint8_t* out = bytes.data() + at + 8 + length;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += size_t{length} + 12;
  }
  return bytes;
}

void decodeOnce(const uint8_t* data, size_t size) {
  if (std::optional<eng::Image> plain = eng::decodePlainPng(data, size, kMaxPixels))
    checkAgainstLibpng(*plain, data, size);
  const eng::Image image = eng::Image::decode(data, size, "fuzz.png");
  if (image.isEmpty()) return;
  const std::vector<uint8_t> png = image.encodePng();
  const eng::Image again = eng::Image::decode(png, "again.png");
  if (again.getWidth() != image.getWidth() || again.getHeight() != image.getHeight()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setStderrLogging(false), true);  // refusals are expected
  (void)quiet;
  // JPEG goes to the image library's own reader, which leaks on some
  // damaged files; only the game's packaged pictures are JPEG, so the
  // fuzzing stays on the PNG reader and the refusal of other formats.
  if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return 0;
  decodeOnce(data, size);
  const std::vector<uint8_t> mended = withRightCrcs(data, size);
  decodeOnce(mended.data(), mended.size());
  return 0;
}
