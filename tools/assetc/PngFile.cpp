/*
 * Converts between Image and PNG bytes in memory, leaving disk access to OutputFile. Encoding
 * feeds rows to libpng's classic write interface, and decoding uses its simplified png_image
 * interface. Both sides work in 8-bit RGBA, the layout Image stores.
 */
#include "assetc/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"

namespace assetc {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// appendBytes stores the data at once, so there is nothing to flush; given a null callback, libpng
// could fall back to its stdio flush.
void flushNothing(png_structp) {}

}  // namespace

std::vector<unsigned char> encodePng(const Image& image) {
  std::vector<unsigned char> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero. It
  // must stand before the calls that write, and the branch frees both structs before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw BuildError("<png>", "libpng could not encode the picture");
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.pixel(0, y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void writePng(const Image& image, const std::string& path) {
  writeFileBytes(path, encodePng(image));
}

Image readPng(const std::string& path) { return decodePng(readFileBytes(path), path); }

Image decodePng(const std::vector<unsigned char>& bytes, const std::string& path) {
  png_image reader{};
  // The version must be set before the first png_image call, which checks it.
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) {
    throw BuildError(path, std::string("not a readable PNG: ") + reader.message);
  }
  // Set between the two read steps, this makes libpng convert palette, grey or opaque pictures to
  // four bytes a pixel, which is the size Image allocates. The row stride of 0 below means rows
  // without padding.
  reader.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(reader.width), static_cast<int>(reader.height));
  if (!png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr)) {
    png_image_free(&reader);
    throw BuildError(path, std::string("broken PNG: ") + reader.message);
  }
  return image;
}

}  // namespace assetc
