// Pictures taken from a library drawing: the whole drawing, one part on the
// drawing's canvas or trimmed to it, the parts a game places, and the line
// that stops the build when a consumer names a part the drawing lacks.
#include "assetc/VehicleDrawing.h"

#include <gtest/gtest.h>

#include "assetc/AtlasSource.h"
#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/SkeletonSource.h"
#include "assetc/TempFolder.h"
#include "assetc/VehicleParts.h"

namespace assetc {
namespace {

// A 200 x 100 "Cart": a body block and a wheel whose hub is a nested group.
const char* kCart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <title>Cart</title>
  <g id="body"><rect x="20" y="10" width="160" height="50" fill="#E84A4A"/></g>
  <g id="wheel1"><circle cx="60" cy="70" r="20" fill="#2E2A3B"/><g id="hub"><circle cx="60" cy="70" r="8" fill="#E6E4EE"/></g></g>
</svg>)";

// _sources plays the source library, with the Cart drawing already in it, and _root receives what
// the builds write. Tests that need an atlas or a skeleton add its files to _sources themselves.
class VehicleDrawingTest : public testing::Test {
 protected:
  void SetUp() override { writeTextFile(_sources.file("vehicles/Cart.svg"), kCart); }

  // Takes a JSON value, so a plain path needs its own quotes inside the raw string. The parsed
  // document is gone on return, so the reference must not depend on it.
  PictureReference reference(const std::string& json) {
    const rapidjson::Document doc = parseJsonText(json, "x.json");
    return readPictureReference(doc, "x.json");
  }

  TempFolder _sources;
  TempFolder _root;
};

TEST_F(VehicleDrawingTest, ListsItsPartsParentsFirst) {
  const VehicleDrawing drawing(_sources.file("vehicles/Cart.svg"));
  // The nested hub is a part in its own right and follows the wheel that holds it.
  EXPECT_EQ(drawing.parts(), (std::vector<std::string>{"body", "wheel1", "hub"}));
  EXPECT_EQ(drawing.width(), 200);
}

TEST_F(VehicleDrawingTest, APartKeepsTheCanvasUnlessTrimmed) {
  const Image whole = drawPictureReference(reference(R"("vehicles/Cart.svg")"), _sources.file(""), "x.json");
  // The text after # names the part; the object form below says the same with "part" and can add
  // "trim".
  const Image onCanvas = drawPictureReference(reference(R"("vehicles/Cart.svg#wheel1")"), _sources.file(""), "x.json");
  const Image trimmed = drawPictureReference(
      reference(R"({"picture": "vehicles/Cart.svg", "part": "wheel1", "trim": true})"), _sources.file(""), "x.json");
  EXPECT_EQ(whole.width, 200);
  EXPECT_EQ(onCanvas.width, 200);
  EXPECT_EQ(onCanvas.height, 100);
  // The point (100, 30) lies in the body, which spans x 20 to 180 and y 10 to 60, and clear of the
  // wheel, which spans x 40 to 80.
  EXPECT_EQ(onCanvas.pixel(100, 30)[3], 0) << "the body is not part of the wheel";
  EXPECT_GT(whole.pixel(100, 30)[3], 0);
  // The wheel has a radius of 20 and so is 40 across; one pixel is allowed for the smoothed edge.
  EXPECT_NEAR(trimmed.width, 40, 1);
  EXPECT_NEAR(trimmed.height, 40, 1);
}

struct RefusedReference {
  const char* name;
  const char* json;
  const char* reason;
};

void PrintTo(const RefusedReference& c, std::ostream* os) { *os << c.name; }

class RefusedReferenceTest : public VehicleDrawingTest, public testing::WithParamInterface<RefusedReference> {};

// Reading the reference and drawing it both sit inside the try, so a case may be refused at either
// step.
TEST_P(RefusedReferenceTest, StopsTheBuildNamingTheConsumer) {
  try {
    drawPictureReference(reference(GetParam().json), _sources.file(""), "atlases/X/atlas.json");
    FAIL() << "the picture was drawn";
  } catch (const BuildError& error) {
    EXPECT_NE(error.reason().find(GetParam().reason), std::string::npos) << error.reason();
  }
}

// A missing part is tried in the # form and in the trimmed object form. A path ending in # is
// refused rather than taken for the whole drawing, and "trim" must be a JSON boolean, so the
// string "yes" will not do.
INSTANTIATE_TEST_SUITE_P(
    References, RefusedReferenceTest,
    testing::Values(RefusedReference{"MissingPart", R"("vehicles/Cart.svg#door")", "\"door\""},
                    RefusedReference{"MissingPartTrimmed", R"({"picture": "vehicles/Cart.svg", "part": "cannon", "trim": true})",
                                     "\"cannon\""},
                    RefusedReference{"EmptyPart", R"("vehicles/Cart.svg#")", "after #"},
                    RefusedReference{"NotAPicture", "42", "a picture is"},
                    RefusedReference{"TrimNotABoolean", R"({"picture": "vehicles/Cart.svg", "trim": "yes"})", "\"trim\""}),
    [](const testing::TestParamInfo<RefusedReference>& info) { return std::string(info.param.name); });

// A part a game moves can sit inside another part: the game takes the outer
// part without it, every other consumer still gets the outer part whole.
TEST_F(VehicleDrawingTest, APartCanBeDrawnWithoutAPartNestedInIt) {
  const std::string sources = _sources.file("");
  const Image whole = drawPictureReference(reference(R"("vehicles/Cart.svg#wheel1")"), sources, "x.json");
  const Image hubless = drawPictureReference(
      reference(R"({"picture": "vehicles/Cart.svg", "part": "wheel1", "without": ["hub"]})"), sources, "x.json");
  // The point (60, 70) is the centre of both circles. Its red byte is 0xE6 from the hub's fill
  // #E6E4EE, or 0x2E from the tyre's #2E2A3B once the hub is gone.
  EXPECT_EQ(whole.pixel(60, 70)[0], 0xE6) << "the hub is drawn with its wheel";
  EXPECT_EQ(hubless.pixel(60, 70)[0], 0x2E) << "the tyre shows where the hub was";
  // This point is 15 from the centre, outside the hub's radius of 8 and inside the wheel's 20, so
  // it is tyre with or without the hub.
  EXPECT_EQ(hubless.pixel(45, 70)[0], 0x2E);
  // The hub exists in the drawing, but leaving it out of a part that does not hold it is an error,
  // not a request to ignore.
  EXPECT_THROW(drawPictureReference(
                   reference(R"({"picture": "vehicles/Cart.svg", "part": "body", "without": ["hub"]})"), sources, "x.json"),
               BuildError)
      << "the hub is not inside the body";
}

// The carousel takes a vehicle's whole look but what turns on its own bone.
TEST_F(VehicleDrawingTest, TheWholeDrawingCanBeDrawnWithoutSomeParts) {
  const std::string sources = _sources.file("");
  // With no "part" given, the exclusion applies to the whole drawing, and the canvas keeps its
  // size.
  const Image wheelless = drawPictureReference(
      reference(R"({"picture": "vehicles/Cart.svg", "without": ["wheel1"]})"), sources, "x.json");
  EXPECT_EQ(wheelless.width, 200);
  EXPECT_GT(wheelless.pixel(100, 30)[3], 0) << "the body is drawn";
  // The body ends at y 60, so at (60, 85) only the wheel, which reaches down to y 90, could have
  // left paint.
  EXPECT_EQ(wheelless.pixel(60, 85)[3], 0) << "the wheel is not";
  try {
    drawPictureReference(reference(R"({"picture": "vehicles/Cart.svg", "without": ["door"]})"), sources, "x.json");
    FAIL() << "a part the drawing lacks was left out";
  } catch (const BuildError& error) {
    EXPECT_NE(error.reason().find("\"door\""), std::string::npos) << error.reason();
  }
}

TEST_F(VehicleDrawingTest, AnAtlasFrameNamingAMissingPartStopsTheBuild) {
  writeTextFile(_sources.file("atlases/X/atlas.json"),
                R"({ "plist": "X.plist", "texture": "X.png", "pictures": { "Cart": "vehicles/Cart.svg#door" } })");
  // Kept outside the try: reading the atlas source must succeed, and the missing part comes to
  // light only when the pictures are drawn. The error then has to name atlas.json, the consumer,
  // rather than the drawing.
  const AtlasSource source = readAtlasSource(_sources.file("atlases/X"), _sources.file(""));
  try {
    rasteriseAndPack(source);
    FAIL() << "the atlas was packed";
  } catch (const BuildError& error) {
    EXPECT_NE(error.file().find("atlas.json"), std::string::npos) << error.file();
    EXPECT_NE(error.reason().find("\"door\""), std::string::npos) << error.reason();
  }
}

TEST_F(VehicleDrawingTest, ASkeletonRegionNamingAMissingPartStopsTheBuild) {
  writeTextFile(_sources.file("skeletons/cart/skeleton.json"),
                R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "Cart"}],
                    "skins": {"default": {"s": {"Cart": {}}}}})");
  // Maps the region name to a picture reference. The skeleton itself is sound, so the part
  // "bumper", which the drawing lacks, is the only fault.
  writeTextFile(_sources.file("skeletons/cart/regions.json"), R"({ "Cart": "vehicles/Cart.svg#bumper" })");
  EXPECT_THROW(buildSkeleton(_sources.file("skeletons/cart"), _sources.file(""), _root.file(""), "cart"), BuildError);
  // Only the region changes between the two builds, which shows that the reference alone caused
  // the refusal.
  writeTextFile(_sources.file("skeletons/cart/regions.json"), R"({ "Cart": "vehicles/Cart.svg" })");
  buildSkeleton(_sources.file("skeletons/cart"), _sources.file(""), _root.file(""), "cart");
  // The bounds are x, y, width and height: the region is placed at 2, 2 and keeps the full 200 x
  // 100 of the drawing.
  EXPECT_NE(readTextFile(_root.file("cart.atlas")).find("Cart\n\tbounds: 2, 2, 200, 100\n"), std::string::npos);
}

TEST_F(VehicleDrawingTest, PartsForGamesAreFramesWithTheirPlaceInTheDrawing) {
  // One call writes three files under Vehicles, named after the drawing: the frame list, the
  // places of the parts and the texture. The checks below read them back in that order.
  buildVehicleParts(_sources.file("vehicles/Cart.svg"), _root.file(""));
  const std::string plist = readTextFile(_root.file("Vehicles/Cart.plist"));
  // Frames are named from the drawing and the part, and the nested hub gets a frame of its own
  // beside the wheel's.
  for (const char* frame : {"Cart_body.png", "Cart_wheel1.png", "Cart_hub.png"}) {
    EXPECT_NE(plist.find(frame), std::string::npos) << frame;
  }
  EXPECT_NE(plist.find("{200,100}"), std::string::npos) << "frames keep the drawing's size";
  const rapidjson::Document places = readJsonFile(_root.file("Vehicles/Cart.json"));
  const auto& wheel = places["parts"]["wheel1"];
  // The place is the centre of the part. In the SVG the wheel's centre is 70 down from the top of
  // a canvas 100 high, so y becomes 100 - 70 = 30.
  EXPECT_NEAR(wheel["x"].GetDouble(), 60, 1);
  EXPECT_NEAR(wheel["y"].GetDouble(), 30, 1) << "y up from the drawing's bottom edge";
  EXPECT_NEAR(wheel["width"].GetDouble(), 40, 1);
  const Image texture = readPng(_root.file("Vehicles/Cart.png"));
  EXPECT_GT(texture.width, 0);
}

}  // namespace
}  // namespace assetc
