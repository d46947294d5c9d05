// The vehicle library (assets/vehicles) and the carousel skeletons made from
// it must agree: a skeleton's turning parts are the drawing's own groups,
// each turning part's bone sits where the drawing has that part, and the
// skin shows every group the drawing shows.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PuzzlePicture.h"
#include "assetc/VehicleDrawing.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(TG_SOURCE_DIR) / "assets";

struct VehicleRow {
  const char* name;
  const char* skeletonFolder;  // below assets/skeletons/res/Spine
  const char* skin;            // the home scene's skin for the vehicle
};

const std::vector<VehicleRow> kVehicles = {
    {"AirPlane", "car", "airplane"},
    {"Ambulance", "car", "ambulance"},
    {"Bus", "car", "bus"},
    {"Car", "car", "car"},
    {"FireTruck", "car", "fireTruck"},
    {"Loader", "car", "loader"},
    {"Motocycle", "car", "motocycle"},
    {"Police", "car", "police"},
    {"Ship", "car", "ship"},
    {"Truck", "car", "truck"},
    {"Train", "car", "train"},
    {"DumpTruck", "car_v2", "v2_DumpTruck"},
    {"RoadRoller", "car_v2", "v2_Road roller"},
    {"MiniCrane", "car_v2", "v2_Minicrane"},
    {"Submarine", "car_v2", "v2_Submarine"},
    {"AugerExcavator", "car_v2", "v2_Excavator"},
    {"ConcreteMixerTruck", "car_v2", "v2_CementMixerTruck"},
};

bool isTurningPart(const std::string& id) {
  return id.rfind("wheel", 0) == 0 || id.rfind("roller", 0) == 0 || id == "drum" || id == "propeller";
}

class VehicleLibraryTest : public ::testing::TestWithParam<VehicleRow> {};

TEST_P(VehicleLibraryTest, SkeletonBodyAndTurningPartsMatchTheDrawing) {
  const std::string name = GetParam().name;
  const fs::path folder = kAssets / "skeletons/res/Spine" / GetParam().skeletonFolder;

  pugi::xml_document drawing;
  ASSERT_TRUE(drawing.load_file((kAssets / "vehicles" / (name + ".svg")).c_str())) << name;
  pugi::xml_node svg = drawing.child("svg");
  const double width = svg.attribute("width").as_double(), height = svg.attribute("height").as_double();
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  pugi::xml_node body = svg.find_child_by_attribute("g", "id", "body");
  ASSERT_TRUE(body) << name << " has no body group";

  rapidjson::Document regions;
  regions.Parse(assetc::readTextFile((folder / "regions.json").string()).c_str());
  ASSERT_TRUE(regions.IsObject());
  ASSERT_TRUE(regions.HasMember(name.c_str())) << name;

  rapidjson::Document skeleton;
  skeleton.Parse(assetc::readTextFile((folder / "skeleton.json").string()).c_str());
  ASSERT_TRUE(skeleton.IsObject());
  std::map<std::string, std::pair<double, double>> bones;
  for (const auto& bone : skeleton["bones"].GetArray()) {
    bones[bone["name"].GetString()] = {bone.HasMember("x") ? bone["x"].GetDouble() : 0.0,
                                       bone.HasMember("y") ? bone["y"].GetDouble() : 0.0};
  }
  const double ground = height - 12;  // the skeleton's origin: the drawing's ground line
  int parts = 0;
  for (pugi::xml_node group : svg.children("g")) {
    const std::string id = group.attribute("id").value();
    if (!isTurningPart(id)) continue;
    ++parts;
    pugi::xml_node centre = group.child("circle");
    ASSERT_TRUE(centre) << name << "/" << id;
    // Bones of parts on the body share the vehicle bone's origin, so one rule places them all.
    auto bone = bones.find(name + "_" + id);
    ASSERT_NE(bone, bones.end()) << "no bone for " << name << "/" << id;
    const double x = centre.attribute("cx").as_double() - width / 2;
    const double y = ground - centre.attribute("cy").as_double();
    EXPECT_NEAR(bone->second.first, x, 0.5) << name << "/" << id;
    EXPECT_NEAR(bone->second.second, y, 0.5) << name << "/" << id;
    const std::string region = name + "_" + id;
    ASSERT_TRUE(regions.HasMember(region.c_str()) && regions[region.c_str()].IsObject()) << region;
    EXPECT_EQ(std::string(regions[region.c_str()]["picture"].GetString()), "vehicles/" + name + ".svg") << region;
    EXPECT_EQ(std::string(regions[region.c_str()]["part"].GetString()), id) << region;
  }
  const bool floats = name == "Ship";
  EXPECT_EQ(parts > 0, !floats) << name << ": every vehicle but the ship has something that turns";
}

// The carousel shows a vehicle's whole standing look: every group of the
// drawing that draws on its canvas is drawn by one of the regions its skin
// shows, and in the drawing's order (a part over the wheels stays over them).
TEST_P(VehicleLibraryTest, CarouselSkinShowsEveryVisibleGroupInTheDrawingsOrder) {
  const std::string name = GetParam().name;
  const fs::path folder = kAssets / "skeletons/res/Spine" / GetParam().skeletonFolder;
  const assetc::VehicleDrawing drawing((kAssets / "vehicles" / (name + ".svg")).string());
  const rapidjson::Document regions = assetc::readJsonFile((folder / "regions.json").string());
  const rapidjson::Document skeleton = assetc::readJsonFile((folder / "skeleton.json").string());
  ASSERT_TRUE(skeleton["skins"].HasMember(GetParam().skin)) << name;
  const rapidjson::Value& skin = skeleton["skins"][GetParam().skin];

  // The pictures of this drawing that the skin shows, in draw (slot) order.
  std::vector<assetc::PictureReference> shown;
  for (const auto& slot : skeleton["slots"].GetArray()) {
    const char* slotName = slot["name"].GetString();
    if (!skin.HasMember(slotName) || !slot.HasMember("attachment")) continue;
    const rapidjson::Value& attachments = skin[slotName];
    const char* attachment = slot["attachment"].GetString();
    ASSERT_TRUE(attachments.HasMember(attachment)) << name << ": slot " << slotName << " shows nothing";
    const rapidjson::Value& shownAttachment = attachments[attachment];
    const std::string region =
        shownAttachment.HasMember("region") ? shownAttachment["region"].GetString() : std::string(attachment);
    ASSERT_TRUE(regions.HasMember(region.c_str())) << region;
    assetc::PictureReference picture = assetc::readPictureReference(regions[region.c_str()], "regions.json");
    if (picture.svgPath == "vehicles/" + name + ".svg") shown.push_back(picture);
  }

  // Which of the shown pictures draws a top-level group (-1: none).
  const auto drawnBy = [&](const std::string& group) {
    for (size_t i = 0; i < shown.size(); ++i) {
      const auto& without = shown[i].without;
      const bool leftOut = std::find(without.begin(), without.end(), group) != without.end();
      if (shown[i].part == group || (shown[i].part.empty() && !leftOut)) return static_cast<int>(i);
    }
    return -1;
  };
  int lastSlot = -1;
  std::string lastGroup;
  int visibleGroups = 0;
  for (const std::string& group : drawing.parts()) {
    if (!drawing.parentOf(group).empty()) continue;
    if (assetc::visibleBox(drawing.drawPart(group, "test")).empty()) continue;  // off the canvas (the train's wagons)
    ++visibleGroups;
    const int slot = drawnBy(group);
    EXPECT_GE(slot, 0) << "the carousel's " << name << " lacks its " << group;
    if (slot < 0) continue;
    EXPECT_GE(slot, lastSlot) << name << ": " << group << " is drawn under " << lastGroup;
    lastSlot = slot;
    lastGroup = group;
  }
  EXPECT_GT(visibleGroups, 0) << name;
  // A part nested in a group the skin draws "without" it must be drawn by another picture.
  for (const assetc::PictureReference& picture : shown) {
    for (const std::string& left : picture.without) {
      if (!drawing.parentOf(left).empty()) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& p) { return p.part == left; }))
            << "the carousel's " << name << " lacks its " << left;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllVehicles, VehicleLibraryTest, ::testing::ValuesIn(kVehicles),
                         [](const ::testing::TestParamInfo<VehicleRow>& info) { return std::string(info.param.name); });

}  // namespace
