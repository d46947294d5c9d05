/*
 * Flattens an RGBA picture to RGB and has stb_image_write compress it into memory. writeJpeg then
 * hands the bytes to writeFileBytes, which replaces stb's own file output, compiled out above.
 */
#include "assetc/JpegFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"

namespace assetc {

namespace {

// stb calls this once per chunk of output, so each call must append; context is the vector given
// to stbi_write_jpg_to_func.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> encodeJpeg(const Image& image, int quality) {
  std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    const unsigned alpha = p[3];
    // Blends with white in integers: a black channel at alpha 128 gives 255 * 127 / 255 = 127,
    // while alpha 0 gives 255.
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<unsigned char>((p[c] * alpha + 255 * (255 - alpha)) / 255);
  }
  std::vector<unsigned char> out;
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), quality))
    throw BuildError("(jpeg)", "cannot encode a picture of " + std::to_string(image.width) + " x " +
                                   std::to_string(image.height));
  return out;
}

void writeJpeg(const Image& image, const std::string& path, int quality) {
  writeFileBytes(path, encodeJpeg(image, quality));
}

}  // namespace assetc
