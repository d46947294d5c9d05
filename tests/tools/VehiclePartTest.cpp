#include "assetc/VehiclePart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assetc/BuildError.h"
#include "assetc/TempFolder.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;

// A drawing with a body and a wheel, and a part file pointing at it.
class VehiclePartTest : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of this test's own: CTest runs the tests of this suite at once.
    _root = _scratch.path();
    fs::create_directories(_root / "vehicles");
    std::ofstream(_root / "vehicles/Van.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <g id="body"><rect x="20" y="10" width="160" height="60" fill="#FFD23F"/></g>
  <g id="wheel1"><circle cx="50" cy="80" r="15" fill="#2E2A3B"/></g>
  <g id="empty"></g>
  <g id="drum"><rect id="drum_shell" x="20" y="10" width="160" height="60" fill="#FFFFFF"/>
    <g id="drum_fins"><rect x="170" y="10" width="8" height="60" fill="#F59E2E"/></g></g>
</svg>)";
  }

  std::string partFile(const std::string& json) {
    const fs::path path = _root / "part.json";
    std::ofstream(path) << json;
    return path.string();
  }

  TempFolder _scratch;
  fs::path _root;
};

TEST_F(VehiclePartTest, DrawsOneGroupAtItsScaleCroppedToWhatItShows) {
  const Image wheel = drawVehiclePart(
      readVehiclePartSource(partFile(R"({"vehicle": "vehicles/Van.svg", "group": "wheel1", "scale": 2})")),
      _root.string());
  // A circle of radius 15 at twice the size: 60 across, give or take its soft edge.
  EXPECT_NEAR(wheel.width, 60, 2);
  EXPECT_NEAR(wheel.height, 60, 2);
  const Image body = drawVehiclePart(readVehiclePartSource(partFile(R"({"vehicle": "vehicles/Van.svg", "group": "body"})")),
                                     _root.string());
  EXPECT_EQ(body.width, 160);
  EXPECT_EQ(body.height, 60);
  EXPECT_EQ(body.pixel(80, 30)[3], 255);  // nothing of the wheel in it: the body alone
}

// A fin slid 20 units right leaves the shell's end and comes back 100 units
// to the left, and nothing of it shows outside the shell.
TEST_F(VehiclePartTest, ASlidGroupRepeatsInsideItsShape) {
  const Image drum = drawVehiclePart(
      readVehiclePartSource(partFile(R"({"vehicle": "vehicles/Van.svg", "group": "drum",
          "slide": {"group": "drum_fins", "by": 20, "every": 100, "inside": "drum_shell"}})")),
      _root.string());
  EXPECT_EQ(drum.width, 160);
  EXPECT_EQ(drum.height, 60);
  const uint8_t* left = drum.pixel(174 - 20, 30);  // where the fin was drawn: the shell
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[2], 255);
  const uint8_t* back = drum.pixel(94 - 20, 30);  // where it came back
  EXPECT_EQ(back[0], 0xF5);
  EXPECT_EQ(back[2], 0x2E);
}

TEST_F(VehiclePartTest, RefusesWhatCannotBeDrawn) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"vehicle": "vehicles/Van.svg", "group": "door"})", "no element with the id \"door\""},
      {R"({"vehicle": "vehicles/Van.svg", "group": "empty"})", "draws nothing"},
      {R"({"vehicle": "vehicles/Van.svg", "group": "body", "scale": 0})", "\"scale\""},
      {R"({"group": "body"})", "vehicle"},
      {R"({"vehicle": "vehicles/Van.svg", "group": "drum", "slide": {"group": "fins", "inside": "drum_shell", "every": 9}})",
       "no group with the id \"fins\""},
      {R"({"vehicle": "vehicles/Van.svg", "group": "drum", "slide": {"group": "drum", "inside": "drum_shell", "every": 9}})",
       "holds ids"},
      {R"({"vehicle": "vehicles/Van.svg", "group": "drum", "slide": {"group": "drum_fins", "inside": "drum_shell"}})",
       "\"every\""},
  };
  for (const auto& [json, reason] : cases) {
    std::string error;
    try {
      drawVehiclePart(readVehiclePartSource(partFile(json)), _root.string());
    } catch (const BuildError& e) {
      error = e.reason();
    }
    EXPECT_NE(error.find(reason), std::string::npos) << json << " gave: " << error;
  }
}

}  // namespace
}  // namespace assetc
