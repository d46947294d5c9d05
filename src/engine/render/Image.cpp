/*
 * Turns PNG and JPEG bytes into top-down RGBA pixels, lets callers read or change single pixels,
 * and writes pictures back out as PNG. Decoding picks a path from the leading signature bytes: a
 * PNG goes to the plain reader first and to libpng when that declines, and a JPEG goes through
 * SDL_image and a surface conversion. The decoding failures logged here return an empty Image, so
 * callers test isEmpty() instead of catching errors. Saving runs the other way, with savePng
 * writing the bytes that encodePng collects in memory.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/PlainPng.h"

namespace eng {

namespace {

// SDL_image is asked only for the decoders we ship content in.
void initImageLibrary() {
  // The static local makes the setup run once, on the first JPEG. The result is not acted on here;
  // a missing decoder shows up as a failed load in decode.
  static const bool ready = [] {
    int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    return (IMG_Init(wanted) & wanted) == wanted;
  }();
  (void)ready;
}

// libpng's write callback: the io pointer is the output vector that encodePng registered, and each
// call adds the next piece of the file to its end.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The output is a vector in memory, so there is nothing to flush.
void flushNothing(png_structp) {}

struct PictureFormat {
  const char* type;  // as the image library names it
  std::string_view signature;
};
// The explicit length makes the view cover all eight signature bytes, and hasChunkPastTheEnd uses
// it as the offset of the first chunk.
constexpr PictureFormat kPng{"PNG", std::string_view("\x89PNG\r\n\x1a\n", 8)};
constexpr PictureFormat kJpeg{"JPG", std::string_view("\xff\xd8\xff", 3)};

// The format the bytes start as, by its signature (a file's name may say
// .jpg for a PNG picture), or none.
const PictureFormat* formatOf(const uint8_t* bytes, size_t size) {
  for (const PictureFormat* format : {&kPng, &kJpeg}) {
    const std::string_view sign = format->signature;
    if (size >= sign.size() && std::memcmp(bytes, sign.data(), sign.size()) == 0) return format;
  }
  return nullptr;
}

// Whether a chunk before IEND claims more bytes than the file has left.
// libpng allocates and clears a text chunk's whole length before reading
// it, so one damaged length would cost gigabytes; the file could not be
// read to its end anyway.
bool hasChunkPastTheEnd(const uint8_t* bytes, size_t size) {
  size_t at = kPng.signature.size();
  while (size >= at && size - at >= 8) {
    const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                            (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
    // Subtracting from the size keeps a huge length from wrapping a sum. With 100 bytes and a
    // chunk at 33, 59 bytes follow its length and type, so a claim of 60 is refused.
    if (length > size - at - 8) return true;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return false;
    // Steps over length, type and checksum (4 bytes each) plus the data: a 13-byte IHDR at 8 leads
    // to 33. This may land past the end, so the loop tests size >= at before subtracting.
    at += size_t{length} + 12;
  }
  return false;
}

}  // namespace

Image::Image(int width, int height, Color4B fill)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0) {
  // The pixel allocator leaves these bytes uninitialised, so the loop below has to write all four
  // channels of each pixel. A negative size was clamped to 0 and gives an empty buffer.
  _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
  for (size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = fill.r;
    _pixels[i + 1] = fill.g;
    _pixels[i + 2] = fill.b;
    _pixels[i + 3] = fill.a;
  }
}

// Takes over the caller's buffer without copying when it is moved in. The size rule is checked by
// an assert, so in builds with NDEBUG it rests on the caller alone; the other methods index the
// buffer by width and height.
Image Image::withPixels(int width, int height, Pixels pixels) {
  assert(width >= 0 && height >= 0 &&
         pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4 &&
         "an image needs width * height * 4 bytes of RGBA");
  Image image;
  image._width = width;
  image._height = height;
  image._pixels = std::move(pixels);
  return image;
}

// PNG straight into the RGBA buffer with libpng's own reader, which
// cleans up after every damaged file.
Image Image::decodeAnyPng(const uint8_t* bytes, size_t size, const std::string& name) {
  if (hasChunkPastTheEnd(bytes, size)) {
    log("image %s: cannot decode (a chunk runs past the end of the file)", name.c_str());
    return {};
  }
  png_image png{};
  // libpng's simplified reader requires the version to be set before the first call; the rest of
  // the struct must be zero.
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes, size)) {
    log("image %s: cannot decode (%s)", name.c_str(), png.message);
    png_image_free(&png);
    return {};
  }
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. 8192 x
  // 8192 is still accepted. Passing this test also means both sides fit in an int.
  if (png.width == 0 || png.height == 0 || uint64_t{png.width} * png.height > kMaxPixels) {
    log("image %s: %ux%u is no picture of ours", name.c_str(), png.width, png.height);
    png_image_free(&png);
    return {};
  }
  // Has to be read before the next line replaces the file's own format with the requested RGBA.
  const bool singleChannel = (png.format & (PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA)) == 0;
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image._singleChannel = singleChannel;
  image._width = static_cast<int>(png.width);
  image._height = static_cast<int>(png.height);
  image._pixels.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 asks for tightly packed rows, matching the buffer's layout. On success
  // libpng has already released its own state, so only the failure path frees it.
  if (!png_image_finish_read(&png, nullptr, image._pixels.data(), 0, nullptr)) {
    log("image %s: cannot decode (%s)", name.c_str(), png.message);
    png_image_free(&png);
    return {};
  }
  return image;
}

// Uses red as the grey, which holds for a decoded single-channel picture: (64, 64, 64, 255)
// becomes (255, 255, 255, 64). Alpha is written before red is overwritten. A second call would
// read the new red of 255 and make the whole picture opaque white.
void Image::greyToAlpha() {
  for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
    _pixels[i + 3] = _pixels[i];
    _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
  }
  _singleChannel = false;
}

Image Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  return decode(bytes.data(), bytes.size(), name);
}

Image Image::decode(const uint8_t* bytes, size_t size, const std::string& name) {
  if (bytes == nullptr || size == 0) {
    log("image %s: no data", name.c_str());
    return {};
  }
  // Only the formats the game ships are decoded, and only bytes that start
  // as that format: the library's other readers (SVG, XCF, PCX, ...) are no
  // part of our content, and its readers leak on some damaged files.
  const PictureFormat* format = formatOf(bytes, size);
  if (!format) {
    log("image %s: not a PNG or JPEG picture", name.c_str());
    return {};
  }
  if (format == &kPng) {
    // An empty optional means the plain reader declined the file, not that it is bad; libpng then
    // decides and logs any failure.
    if (std::optional<Image> plain = decodePlainPng(bytes, size, kMaxPixels)) return std::move(*plain);
    return decodeAnyPng(bytes, size, name);
  }
  initImageLibrary();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  // The 1 hands the stream to SDL_image, which closes it on success and on failure, so it is not
  // freed here.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, format->type) : nullptr;
  if (!loaded) {
    log("image %s: cannot decode (%s)", name.c_str(), IMG_GetError());
    return {};
  }
  // One pixel layout for everything above: RGBA bytes in memory order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log("image %s: cannot convert to RGBA (%s)", name.c_str(), SDL_GetError());
    return {};
  }
  Image image;
  image._width = rgba->w;
  image._height = rgba->h;
  image._pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
  // the image's rows have no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image._pixels.data() + rowBytes * static_cast<size_t>(y),
                src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// The byte offset is (y * width + x) * 4: in a picture 4 wide, (1, 2) starts at byte 36.
Color4B Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A position outside the picture is ignored, so drawing code may run over the edges.
void Image::setPixel(int x, int y, Color4B color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

std::vector<uint8_t> Image::encodePng() const {
  std::vector<uint8_t> out;
  if (isEmpty()) {
    log("image: cannot encode an empty picture as PNG");
    return out;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    log("image: libpng could not start");
    return {};
  }
  // Row pointers into the pixel buffer, first row on top. They are built before setjmp, so a jump
  // back from libpng does not skip the vector's construction or leak it.
  std::vector<png_bytep> rows(static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(_width) * 4);
  // libpng reports errors by jumping back here from any of the calls below. The bytes gathered so
  // far are dropped, so a caller never receives half a PNG.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    log("image: PNG encoding failed");
    return {};
  }
  png_set_write_fn(png, &out, appendToVector, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// encodePng logs why it failed but does not know the path, so the path is logged here as a second
// line. The file is opened only after encoding succeeded, which leaves an existing file untouched
// when there is nothing to write.
bool Image::savePng(const std::string& path) const {
  std::vector<uint8_t> bytes = encodePng();
  if (bytes.empty()) {
    log("image %s: nothing to write", path.c_str());
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    log("image %s: cannot open for writing", path.c_str());
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    log("image %s: write failed", path.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
