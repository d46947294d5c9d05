// Every kind of PNG picture the decoder reads, from the small fixtures of
// tests/fixtures/png (make_pngs.py writes them and, for 8 bits or fewer,
// the RGBA bytes each must give). The quick reader takes only the plain
// pictures of our asset build; whatever it takes or declines, a picture
// decodes exactly as libpng's own reader gives it, damaged ones included.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PlainPng.h"

namespace {

const std::filesystem::path kFolder = TG_SOURCE_DIR "/tests/fixtures/png";
constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;

struct Fixture {
  const char* name;
  bool plain;      // taken by the quick reader
  bool hasPixels;  // a <name>.rgba beside it (8 bits or fewer, undamaged)
};

const Fixture kFixtures[] = {
    {"grey1", false, true},
    {"grey2", false, true},
    {"grey4", false, true},
    {"grey8", false, true},
    {"grey16", false, false},
    {"grey4_key", false, true},
    {"greyalpha8", false, true},
    {"greyalpha16", false, false},
    {"rgb8", true, true},
    {"rgb16", false, false},
    {"rgb8_key", false, true},
    {"rgba8", true, true},
    {"rgba16", false, false},
    {"palette1", false, true},
    {"palette2", false, true},
    {"palette4", false, true},
    {"palette8", false, true},
    {"palette8_opaque", false, true},
    {"rgba8_interlaced", false, true},
    {"palette2_interlaced", false, true},
    {"grey16_interlaced", false, false},
    {"plain_filters", true, true},
    {"plain_noise", true, true},
    {"plain_rgb_noise", true, true},
    {"plain_pieces", true, false},
    {"plain_text_between", false, false},
    {"plain_gamma", false, false},
    {"damaged_crc", false, false},
    {"damaged_truncated", false, false},
    {"damaged_filter", false, false},
    {"damaged_adler", false, false},
};

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// libpng's simplified reader, as the decoder used it for every PNG before
// the quick reader came: RGBA bytes, or nullopt when it refuses the file.
std::optional<std::vector<uint8_t>> readByLibpng(const std::vector<uint8_t>& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return pixels;
}

std::vector<uint8_t> bytesOf(const eng::Image& image) {
  return {image.getPixels().begin(), image.getPixels().end()};
}

TEST(PngDecodeTest, EveryKindDecodesToThePixelsItHolds) {
  for (const Fixture& fixture : kFixtures) {
    if (!fixture.hasPixels) continue;  // 16-bit and damaged ones: next test
    SCOPED_TRACE(fixture.name);
    const std::vector<uint8_t> expected = readFile(kFolder / (std::string(fixture.name) + ".rgba"));
    const eng::Image image = eng::Image::decode(readFile(kFolder / (std::string(fixture.name) + ".png")), fixture.name);
    ASSERT_FALSE(image.isEmpty());
    ASSERT_EQ(expected.size(), static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight()) * 4);
    EXPECT_EQ(bytesOf(image), expected);
  }
}

TEST(PngDecodeTest, EveryKindDecodesOrFailsAsLibpngReadsIt) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const std::vector<uint8_t> bytes = readFile(kFolder / (std::string(fixture.name) + ".png"));
    ASSERT_FALSE(bytes.empty());
    const std::optional<std::vector<uint8_t>> reference = readByLibpng(bytes);
    eng::LogCapture log;
    const eng::Image image = eng::Image::decode(bytes, fixture.name);
    if (!reference) {
      EXPECT_TRUE(image.isEmpty());
      EXPECT_EQ(log.count(fixture.name), 1);
    } else {
      EXPECT_EQ(bytesOf(image), *reference);
    }
  }
}

TEST(PngDecodeTest, TheQuickReaderTakesOnlyPlainPictures) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const std::vector<uint8_t> bytes = readFile(kFolder / (std::string(fixture.name) + ".png"));
    const std::optional<eng::Image> plain = eng::decodePlainPng(bytes.data(), bytes.size(), kMaxPixels);
    EXPECT_EQ(plain.has_value(), fixture.plain);
    if (plain) {
      EXPECT_EQ(bytesOf(*plain), readByLibpng(bytes).value_or(std::vector<uint8_t>{}));
    }
  }
}

TEST(PngDecodeTest, TheQuickReaderLeavesPicturesTooLargeToTheGeneralOne) {
  const std::vector<uint8_t> bytes = readFile(kFolder / "rgba8.png");
  EXPECT_FALSE(eng::decodePlainPng(bytes.data(), bytes.size(), 7 * 5 - 1).has_value());
  EXPECT_TRUE(eng::decodePlainPng(bytes.data(), bytes.size(), 7 * 5).has_value());
}

// libpng makes room for a whole text chunk before it reads it, and clears
// it: a damaged length asked it for gigabytes. Such a file is refused
// before libpng sees it.
TEST(PngDecodeTest, AChunkLongerThanTheFileIsRefusedBeforeLibpngReadsIt) {
  const std::vector<uint8_t> bytes = readFile(kFolder / "damaged_long_chunk.png");
  ASSERT_FALSE(bytes.empty());
  eng::LogCapture log;
  EXPECT_TRUE(eng::Image::decode(bytes, "long.png").isEmpty());
  EXPECT_EQ(log.count("image long.png: cannot decode (a chunk runs past the end of the file)"), 1);
}

}  // namespace
