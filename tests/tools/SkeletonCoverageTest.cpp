// A skeleton skin that shows a drawing shows every part of it that draws on
// the canvas: the build refuses, naming the part, a skin whose regions leave
// one out (a cannon moved out of the body for a game, say).
#include <gtest/gtest.h>

#include <string>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "assetc/SkeletonSource.h"
#include "assetc/TempFolder.h"

namespace assetc {
namespace {

// A 200 x 100 truck: a body, a cannon on its roof, a wheel with a nested
// hub, and a trailer drawn left of the canvas, which no picture shows.
const char* kTruck = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <g id="body"><rect x="20" y="20" width="160" height="40" fill="#E84A4A"/></g>
  <g id="cannon"><rect x="120" y="4" width="60" height="12" fill="#B9B5C9"/></g>
  <g id="wheel1"><circle cx="60" cy="70" r="20" fill="#2E2A3B"/><g id="hub"><circle cx="60" cy="70" r="8" fill="#E6E4EE"/></g></g>
  <g id="trailer" transform="translate(-400 0)"><rect x="20" y="20" width="160" height="40" fill="#3D8BEF"/></g>
</svg>)svg";

// A flag drawn for something else, to stand on the roof.
const char* kFlag = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#FFD23F"/></svg>)";

// Three slots, each showing the region of its name; the skin "truck" holds
// the body and the roof, the default skin the wheel (the runtime falls
// back to it).
const char* kSkeleton = R"({"bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "roof", "bone": "root", "attachment": "roof"},
            {"name": "wheel", "bone": "root", "attachment": "wheel"}],
  "skins": {"default": {"wheel": {"wheel": {}}}, "truck": {"body": {"body": {}}, "roof": {"roof": {}}}}})";

struct CoverageCase {
  const char* name;
  const char* regions;
  const char* leftOut;  // empty: the skeleton is built
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class SkeletonCoverageTest : public testing::TestWithParam<CoverageCase> {};

TEST_P(SkeletonCoverageTest, RefusesASkinThatLeavesOutAVisiblePart) {
  TempFolder sources, root;
  writeTextFile(sources.file("vehicles/Truck.svg"), kTruck);
  writeTextFile(sources.file("vehicles/parts/flag.svg"), kFlag);
  writeTextFile(sources.file("skeletons/truck/skeleton.json"), kSkeleton);
  writeTextFile(sources.file("skeletons/truck/regions.json"), GetParam().regions);
  std::string reason;
  try {
    buildSkeleton(sources.file("skeletons/truck"), sources.file(""), root.file(""), "truck");
  } catch (const BuildError& error) {
    EXPECT_NE(error.file().find("skeleton.json"), std::string::npos) << error.file();
    reason = error.reason();
  }
  if (std::string(GetParam().leftOut).empty()) {
    EXPECT_EQ(reason, "");
  } else {
    EXPECT_NE(reason.find("\"" + std::string(GetParam().leftOut) + "\""), std::string::npos) << "reason: " << reason;
    EXPECT_NE(reason.find("skin \"truck\""), std::string::npos) << "reason: " << reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Skins, SkeletonCoverageTest,
    testing::Values(
        CoverageCase{"BodyGroupAloneLeavesOutTheCannon",
                     R"({"body": "vehicles/Truck.svg#body", "roof": "vehicles/parts/flag.svg",
                         "wheel": "vehicles/Truck.svg#wheel1"})",
                     "cannon"},
        CoverageCase{"CannonInARegionNoSkinShows",
                     R"({"body": "vehicles/Truck.svg#body", "roof": "vehicles/parts/flag.svg",
                         "cannon": "vehicles/Truck.svg#cannon", "wheel": "vehicles/Truck.svg#wheel1"})",
                     "cannon"},
        CoverageCase{"PartByPartTheTrailerOffTheCanvasNeedNotShow",
                     R"({"body": "vehicles/Truck.svg#body", "roof": "vehicles/Truck.svg#cannon",
                         "wheel": "vehicles/Truck.svg#wheel1"})",
                     ""},
        CoverageCase{"EverythingButTheWheel",
                     R"({"body": {"picture": "vehicles/Truck.svg", "without": ["wheel1"]}, "roof": "vehicles/parts/flag.svg",
                         "wheel": {"picture": "vehicles/Truck.svg", "part": "wheel1", "trim": true}})",
                     ""},
        CoverageCase{"CannonLeftOutOfTheWhole",
                     R"({"body": {"picture": "vehicles/Truck.svg", "without": ["wheel1", "cannon"]},
                         "roof": "vehicles/parts/flag.svg", "wheel": "vehicles/Truck.svg#wheel1"})",
                     "cannon"},
        CoverageCase{"HubLeftOutOfTheWheel",
                     R"({"body": {"picture": "vehicles/Truck.svg", "without": ["wheel1"]}, "roof": "vehicles/parts/flag.svg",
                         "wheel": {"picture": "vehicles/Truck.svg", "part": "wheel1", "without": ["hub"]}})",
                     "hub"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assetc
