#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "RenderTestSupport.h"

namespace {

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  eng::Image image = rendertest::quarters(6);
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

TEST(ImageTest, SavedFileDecodesAgain) {
  rendertest::TempDir dir;
  std::string path = dir.writePng("q.png", rendertest::quarters(4));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  EXPECT_EQ(eng::Image::decode(bytes, path).pixelAt(3, 3), rendertest::kWhite);
}

}  // namespace
