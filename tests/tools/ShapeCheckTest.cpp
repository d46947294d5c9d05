// Physics-shape files are read by the game's own reader at build time; the
// bodies a game looks up must be there with a shape. JPEG pictures come
// out as JPEGs the engine reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/JpegFile.h"
#include "assetc/ShapeCheck.h"
#include "engine/render/Image.h"

namespace assetc {
namespace {

// Wraps the bodies in the plist layout the reader expects. Format 1 is the accepted one; the
// OtherFormat case passes 2 with otherwise good bodies.
std::string shapeFile(const std::string& bodies, int format = 1) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key><integer>" +
         std::to_string(format) + "</integer></dict><key>bodies</key><dict>" + bodies + "</dict></dict></plist>";
}

// With empty fixtures the body is still listed, but its array holds nothing, which is how
// BodyWithoutShape is made.
std::string body(const std::string& name, const std::string& fixtures) {
  return "<key>" + name + "</key><dict><key>fixtures</key><array>" + fixtures + "</array></dict>";
}

// One polygon fixture with three corners, the fewest that enclose an area.
const std::string kBox =
    "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
    "<string>{-10, -10}</string><string>{10, -10}</string><string>{10, 10}</string></array></array></dict>";

// The reason is a fragment of the expected message, not the whole of it.
struct ShapeCase {
  const char* name;
  std::string text;
  const char* reason;  // empty: accepted
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeCheckTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCheckTest, RefusesWhatTheGameCouldNotUse) {
  const ShapeCase& c = GetParam();
  // The same two bodies are asked for in each case. The Whole case also holds "extra", which shows
  // that a body nobody asked for does no harm.
  const std::vector<std::string> wanted = {"crate", "w1"};
  // The accepted case has to leave here, because below a check that does not throw counts as a
  // failure.
  if (std::string(c.reason).empty()) {
    EXPECT_NO_THROW(checkShapeText(c.text, "shapes.plist", wanted));
    return;
  }
  try {
    checkShapeText(c.text, "shapes.plist", wanted);
    FAIL() << "accepted";
  } catch (const BuildError& error) {
    EXPECT_EQ(error.file(), "shapes.plist");
    EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
  }
}

// MissingBody lacks the key w1 entirely, whereas BodyWithoutShape has it with no fixtures; the two
// give different reasons. FlatPolygon has just the points {0, 0} and {1, 1}, which span no area.
INSTANTIATE_TEST_SUITE_P(
    Files, ShapeCheckTest,
    testing::Values(ShapeCase{"Whole", shapeFile(body("crate", kBox) + body("w1", kBox) + body("extra", kBox)), ""},
                    ShapeCase{"MissingBody", shapeFile(body("crate", kBox)), "missing body \"w1\""},
                    ShapeCase{"BodyWithoutShape", shapeFile(body("crate", kBox) + body("w1", "")), "\"w1\" has no shape"},
                    ShapeCase{"OtherFormat", shapeFile(body("crate", kBox) + body("w1", kBox), 2), "format"},
                    ShapeCase{"NotAPlist", "not xml at all", "not a plist dictionary"},
                    ShapeCase{"FlatPolygon",
                              shapeFile(body("crate", kBox) +
                                        body("w1", "<dict><key>fixture_type</key><string>POLYGON</string><key>"
                                                   "polygons</key><array><array><string>{0, 0}</string><string>"
                                                   "{1, 1}</string></array></array></dict>")),
                              "polygon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegFileTest, WritesAPictureTheEngineReads) {
  Image picture(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      uint8_t* p = picture.pixel(x, y);
      // JPEG carries no alpha channel, so the picture is made fully opaque.
      p[0] = 200, p[1] = 60, p[2] = 30, p[3] = 255;
    }
  const std::vector<unsigned char> bytes = encodeJpeg(picture);
  // An assertion that ends the test, since the bytes are indexed next.
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);  // a JPEG's start-of-image marker
  EXPECT_EQ(bytes[1], 0xD8);
  // Decoded by the engine's own Image class, not the tool's. Only the size is compared, as JPEG
  // compression may shift the colours slightly.
  const eng::Image read = eng::Image::decode(bytes, "test.jpg");
  ASSERT_FALSE(read.isEmpty());
  EXPECT_EQ(read.getWidth(), 40);
  EXPECT_EQ(read.getHeight(), 20);
}

}  // namespace
}  // namespace assetc
