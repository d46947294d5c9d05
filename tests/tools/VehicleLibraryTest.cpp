// The vehicle library (assets/vehicles) and the carousel skeletons made from
// it must agree: a skeleton's body and turning parts are the drawing's own
// groups, and each turning part's bone sits where the drawing has that part.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "assetc/OutputFile.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(TG_SOURCE_DIR) / "assets";

struct VehicleRow {
  const char* name;
  const char* skeletonFolder;  // below assets/skeletons/res/Spine
};

const std::vector<VehicleRow> kVehicles = {
    {"AirPlane", "car"},         {"Ambulance", "car"},      {"Bus", "car"},         {"Car", "car"},
    {"FireTruck", "car"},        {"Loader", "car"},         {"Motocycle", "car"},   {"Police", "car"},
    {"Ship", "car"},             {"Truck", "car"},          {"Train", "car"},       {"DumpTruck", "car_v2"},
    {"RoadRoller", "car_v2"},    {"MiniCrane", "car_v2"},   {"Submarine", "car_v2"}, {"AugerExcavator", "car_v2"},
    {"ConcreteMixerTruck", "car_v2"},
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
  ASSERT_TRUE(regions.HasMember(name.c_str()) && regions[name.c_str()].IsString()) << name;
  EXPECT_EQ(std::string(regions[name.c_str()].GetString()), "vehicles/" + name + ".svg#body")
      << "the skeleton's " << name << " region is not the drawing's body group";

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

INSTANTIATE_TEST_SUITE_P(AllVehicles, VehicleLibraryTest, ::testing::ValuesIn(kVehicles),
                         [](const ::testing::TestParamInfo<VehicleRow>& info) { return std::string(info.param.name); });

}  // namespace
