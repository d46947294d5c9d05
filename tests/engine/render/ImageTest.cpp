/*
 * Encodes pictures to PNG and decodes them back, and checks that input which is not PNG or JPEG
 * gives an empty image and a log line.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "RenderTestSupport.h"

namespace {

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  eng::Image image = rendertest::quarters(6);
  // A mostly transparent pixel catches a path that multiplies colour by alpha: 10 x 40 / 255 would
  // be stored as 2 and come back as 13.
  image.setPixel(0, 0, {10, 20, 30, 40});
  eng::Image back = eng::Image::decode(image.encodePng(), "mem");
  ASSERT_EQ(back.getWidth(), 6);
  ASSERT_EQ(back.getHeight(), 6);
  EXPECT_EQ(back.getPixels(), image.getPixels());
}

TEST(ImageTest, GarbageDecodesToEmptyWithTheNameLogged) {
  std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  eng::LogCapture capture;
  EXPECT_TRUE(eng::Image::decode(garbage, "pics/broken.png").isEmpty());
  EXPECT_EQ(capture.count("pics/broken.png"), 1);
}

// Only PNG and JPEG are content; the library would read an SVG or a BMP
// too, so those are refused before it sees them.
TEST(ImageTest, OtherPictureFormatsAreRefused) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" "
                          "height=\"4\" fill=\"red\"/></svg>";
  const std::string bmp = std::string("BM") + std::string(60, '\0');
  for (const std::string& text : {svg, bmp}) {
    // Fresh for each format, so the count of one applies to each picture on its own. The ".png"
    // name does not get either of them accepted.
    eng::LogCapture capture;
    EXPECT_TRUE(eng::Image::decode(std::vector<uint8_t>(text.begin(), text.end()), "pics/x.png").isEmpty());
    EXPECT_EQ(capture.count("not a PNG or JPEG picture"), 1);
  }
}

TEST(ImageTest, SavedFileDecodesAgain) {
  rendertest::TempDir dir;
  std::string path = dir.writePng("q.png", rendertest::quarters(4));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes;
  // An int, because EOF has to differ from the byte 0xff, which PNG data can contain.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  // (3, 3) is the last pixel of the 4 x 4 picture, inside its white quarter.
  EXPECT_EQ(eng::Image::decode(bytes, path).pixelAt(3, 3), rendertest::kWhite);
}

}  // namespace
