#include "engine/render/PlainPng.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourRgba = 6;

uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool isType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Ancillary chunks that change no pixel of an RGB or RGBA picture. Every
// other chunk (gamma, colour space, transparency key, palette, anything
// unknown) sends the picture to the general reader.
bool isHarmless(const uint8_t* type) {
  for (const char* name : {"tEXt", "zTXt", "iTXt", "tIME", "pHYs"})
    if (isType(type, name)) return true;
  return false;
}

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  int channels = 0;  // 3 or 4
};

struct Chunks {
  Header header;
  std::vector<uint8_t> imageData;  // the IDAT chunks' bytes, joined
};

// The chunks of a plain picture, each CRC checked; nullopt for any other.
std::optional<Chunks> readChunks(const uint8_t* bytes, size_t size) {
  if (size < kSignature.size() || std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  Chunks chunks;
  size_t at = kSignature.size();
  bool first = true, dataEnded = false;
  while (true) {
    if (size - at < 12) return std::nullopt;  // no room for the next chunk: truncated before IEND
    const uint32_t length = bigEndian(bytes + at);
    const uint8_t* type = bytes + at + 4;
    const uint8_t* data = type + 4;
    if (length > size - at - 12) return std::nullopt;
    if (libdeflate_crc32(0, type, size_t{length} + 4) != bigEndian(data + length)) return std::nullopt;
    at += size_t{length} + 12;

    if (first) {
      if (!isType(type, "IHDR") || length != 13) return std::nullopt;
      Header& header = chunks.header;
      header.width = bigEndian(data);
      header.height = bigEndian(data + 4);
      const uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11],
                    interlace = data[12];
      if (depth != 8 || (colour != kColourRgb && colour != kColourRgba) || compression != 0 || filter != 0 ||
          interlace != 0)
        return std::nullopt;
      header.channels = colour == kColourRgba ? 4 : 3;
      first = false;
    } else if (isType(type, "IDAT")) {
      if (dataEnded) return std::nullopt;  // image data must run in one piece
      chunks.imageData.insert(chunks.imageData.end(), data, data + length);
    } else if (isType(type, "IEND")) {
      if (length != 0 || chunks.imageData.empty()) return std::nullopt;
      return chunks;
    } else if (isHarmless(type)) {
      dataEnded = !chunks.imageData.empty();
    } else {
      return std::nullopt;
    }
  }
}

// The Paeth predictor, without branches (the rows of a picture are
// mostly this filter, and a mispredicted branch per byte costs more than
// the arithmetic).
inline uint8_t paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  const int upOrCorner = toUp <= toUpLeft ? up : upLeft;
  return static_cast<uint8_t>(toLeft <= toUp && toLeft <= toUpLeft ? left : upOrCorner);
}

// Undoes one row's filter, reading `in` and writing `out` front to back
// (`out` may lie up to the whole row before `in` in one buffer: a byte is
// written only after it has been read). `up` is the row above, already
// undone (zeros for the first row). False for an unknown filter.
template <int Bpp>
bool unfilterRow(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* up, size_t rowBytes) {
  switch (filter) {
    case 0:
      std::memmove(out, in, rowBytes);
      return true;
    case 1:
      for (size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] + (i >= Bpp ? out[i - Bpp] : 0));
      return true;
    case 2:
      for (size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] + up[i]);
      return true;
    case 3:
      for (size_t i = 0; i < rowBytes; ++i) {
        const int left = i >= Bpp ? out[i - Bpp] : 0;
        out[i] = static_cast<uint8_t>(in[i] + ((left + up[i]) >> 1));
      }
      return true;
    case 4:
      for (size_t i = 0; i < Bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + up[i]);
      for (size_t i = Bpp; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] + paeth(out[i - Bpp], up[i], up[i - Bpp]));
      return true;
    default:
      return false;
  }
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The image data inflated into `out`, which it must fill exactly.
bool inflateExactly(const std::vector<uint8_t>& compressed, uint8_t* out, size_t outBytes) {
  std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return false;
  size_t read = 0, written = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(inflater.get(), compressed.data(), compressed.size(),
                                                                 out, outBytes, &read, &written);
  return result == LIBDEFLATE_SUCCESS && read == compressed.size() && written == outBytes;
}

}  // namespace

std::optional<Image> decodePlainPng(const uint8_t* bytes, size_t size, uint64_t maxPixels) {
  if (!bytes) return std::nullopt;
  std::optional<Chunks> chunks = readChunks(bytes, size);
  if (!chunks) return std::nullopt;
  const Header& header = chunks->header;
  if (header.width == 0 || header.height == 0 || uint64_t{header.width} * header.height > maxPixels)
    return std::nullopt;

  const size_t width = header.width, height = header.height;
  const size_t outRow = width * 4;
  const std::vector<uint8_t> zeros(outRow, 0);  // the row above the first
  Image::Pixels pixels;
  if (header.channels == 4) {
    // Inflated straight into the picture's buffer, one filter byte more per
    // row; each row is undone and moved up into its place in one pass.
    const size_t inRow = outRow + 1;
    pixels.resize(inRow * height);
    if (!inflateExactly(chunks->imageData, pixels.data(), pixels.size())) return std::nullopt;
    uint8_t* base = pixels.data();
    for (size_t y = 0; y < height; ++y) {
      const uint8_t* in = base + y * inRow;
      const uint8_t* up = y == 0 ? zeros.data() : base + (y - 1) * outRow;
      if (!unfilterRow<4>(in[0], in + 1, base + y * outRow, up, outRow)) return std::nullopt;
    }
    pixels.resize(outRow * height);
  } else {
    const size_t inRow = width * 3 + 1;
    Image::Pixels rgb;
    rgb.resize(inRow * height);
    if (!inflateExactly(chunks->imageData, rgb.data(), rgb.size())) return std::nullopt;
    pixels.resize(outRow * height);
    for (size_t y = 0; y < height; ++y) {
      uint8_t* row = rgb.data() + y * inRow;
      const uint8_t* up = y == 0 ? zeros.data() : row - inRow + 1;
      if (!unfilterRow<3>(row[0], row + 1, row + 1, up, width * 3)) return std::nullopt;
      const uint8_t* from = row + 1;
      uint8_t* to = pixels.data() + y * outRow;
      for (size_t x = 0; x < width; ++x, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 255;
      }
    }
  }
  return Image::withPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

}  // namespace eng
