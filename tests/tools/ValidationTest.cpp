// Bad sources stop the build with the file and the reason.
#include <gtest/gtest.h>

#include <functional>

#include "assetc/BuildError.h"
#include "assetc/LanguageFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PlistCheck.h"
#include "assetc/Song.h"
#include "assetc/SoxRecipe.h"
#include "assetc/SvgRasteriser.h"
#include "assetc/TextureKeyFile.h"

namespace assetc {
namespace {

std::string fixture(const std::string& name) { return std::string(TG_SOURCE_DIR) + "/tests/tools/fixtures/" + name; }

// Holds the compile step as a function of the path, so that readers of quite different formats
// share one table and one test.
struct BadSourceCase {
  const char* name;
  const char* file;
  std::function<void(const std::string&)> compile;
  const char* reason;  // a fragment of the reason
};

void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << c.name; }

class BadSourceTest : public testing::TestWithParam<BadSourceCase> {};

// The error must carry the very path handed to the reader. MissingFile needs no fixture: its path
// is built like the others and fails on opening.
TEST_P(BadSourceTest, StopsWithFileAndReason) {
  const std::string path = fixture(GetParam().file);
  try {
    GetParam().compile(path);
    FAIL() << "no error for " << path;
  } catch (const BuildError& error) {
    EXPECT_EQ(error.file(), path);
    EXPECT_NE(error.reason().find(GetParam().reason), std::string::npos) << error.reason();
  }
}

// These wrappers give the readers the one signature the table needs and drop the results, since
// only the error matters. Readers that work on text get the path as well, to name it in the error.
void language(const std::string& p) { readLanguageFile(p, vehicleNames()); }
void song(const std::string& p) { parseSong(readTextFile(p), p); }
void recipe(const std::string& p) { parseSoxRecipe(readTextFile(p), p); }
// The two keys are what this check demands; missing_key.plist is refused for want of the second.
void particle(const std::string& p) { checkPlistText(readTextFile(p), p, {"duration", "maxParticles"}); }
void svg(const std::string& p) { rasteriseSvgFile(p); }
void textureKey(const std::string& p) { readTextureKey(p); }

INSTANTIATE_TEST_SUITE_P(
    Sources, BadSourceTest,
    testing::Values(BadSourceCase{"BrokenSvg", "broken.svg", svg, "broken SVG"},
                    BadSourceCase{"SvgWithoutSize", "sizeless.svg", svg, "width and a height"},
                    BadSourceCase{"MissingFile", "no_such.svg", svg, "cannot be opened"},
                    BadSourceCase{"LanguageMissingVehicle", "missing_vehicle.json", language, "missing key \"Submarine\""},
                    BadSourceCase{"LanguageInvalidJson", "invalid.json", language, "invalid JSON at line 4"},
                    BadSourceCase{"LanguageEmptyText", "empty_text.json", language, "\"Bus\" must be a non-empty"},
                    BadSourceCase{"SongTrackTooShort", "short_track.song", song, "lasts 12"},
                    BadSourceCase{"SongTooSlow", "too_slow.song", song, "tempo"},
                    BadSourceCase{"RecipeUnknownLine", "bad_line.sox", recipe, "line 2"},
                    BadSourceCase{"RecipeWithoutLayers", "no_layers.sox", recipe, "at least one"},
                    BadSourceCase{"PlistMissingKey", "missing_key.plist", particle, "missing key \"maxParticles\""},
                    BadSourceCase{"PlistBrokenXml", "broken.plist", particle, "invalid XML"},
                    BadSourceCase{"DeploymentWithoutTextureKey", "no_texture_key.json", textureKey, "no \"textureKey\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgRasteriserTest, DrawsAtTheDesignSizeWithStraightAlpha) {
  const Image image = rasteriseSvgFile(fixture("good.svg"));
  EXPECT_EQ(image.width, 120);
  EXPECT_EQ(image.height, 80);
  // The centre of the 120 x 80 picture, well inside the shape, so edge smoothing cannot alter its
  // colour or alpha.
  const uint8_t* inside = image.pixel(60, 40);
  EXPECT_EQ(inside[0], 0xFF);
  EXPECT_EQ(inside[1], 0xD2);
  EXPECT_EQ(inside[2], 0x3F);
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(image.pixel(2, 2)[3], 0);  // outside the rounded rectangle
  // The second argument scales the design size: 120 times 2.0 gives 240.
  const Image doubled = rasteriseSvgFile(fixture("good.svg"), 2.0);
  EXPECT_EQ(doubled.width, 240);
}

}  // namespace
}  // namespace assetc
