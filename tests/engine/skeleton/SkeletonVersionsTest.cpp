// One skeleton as three versions of the skeleton tool write it (3.7: skins
// as an object, regions named by "name"; 3.8: skins as an array; 4.1:
// regions by "path", rotations under "value", colours as "rgba"): the same
// bones, skins, regions and keys whichever file is read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TG_SOURCE_DIR) + "/tests/fixtures/skeletons/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SkeletonVersionsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Parsed anew for each test, since googletest builds a fresh fixture object every time.
  SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("parts.atlas"), "parts.atlas");
};

TEST_P(SkeletonVersionsTest, EveryVersionGivesTheSameSkeleton) {
  ASSERT_EQ(atlas.regionCount(), 2u);
  // Must exist before the parse, whose messages are checked at the end.
  LogCapture log;
  const auto data = SkeletonJson::parse(fixture(GetParam()), atlas, 1.f, GetParam());
  ASSERT_EQ(data->bones.size(), 2u);
  EXPECT_FLOAT_EQ(data->bones[1].rotation, 15.f);
  ASSERT_EQ(data->slots.size(), 1u);
  EXPECT_FLOAT_EQ(data->slots[0].color.g, 128.f / 255.f);

  // The slot holds the index of an attachment name, not a picture. Joined with slot 0 it makes the
  // key used in each skin, so one index finds the glove in one and the woolly region in the other.
  const int mitten = data->slots[0].attachment;
  ASSERT_GE(mitten, 0);
  const Skin* standard = data->findSkin("default");
  const Skin* winter = data->findSkin("winter");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(winter, nullptr);
  const RegionAttachment& glove = standard->attachments.at(Skin::key(0, mitten));
  const RegionAttachment& woolly = winter->attachments.at(Skin::key(0, mitten));
  EXPECT_EQ(glove.page, 0);
  EXPECT_EQ(glove.pixels, Rect(0, 0, 30, 20));
  EXPECT_EQ(woolly.pixels, Rect(32, 0, 30, 20));
  // The corner is the attachment's offset (1, 2) less half of 30 x 20, which gives (-14, -8). Such
  // small whole numbers are exact in a float, so no tolerance is needed.
  EXPECT_EQ(glove.corners[0], (Vec2{1.f - 15.f, 2.f - 10.f}));

  const SkeletonClip* wave = data->findAnimation("wave");
  ASSERT_NE(wave, nullptr);
  ASSERT_EQ(wave->boneTimelines.size(), 1u);
  ASSERT_EQ(wave->boneTimelines[0].values.size(), 2u);
  EXPECT_FLOAT_EQ(wave->boneTimelines[0].times[1], 0.5f);
  EXPECT_FLOAT_EQ(wave->boneTimelines[0].values[1].x, 30.f);
  ASSERT_EQ(wave->colorTimelines.size(), 1u);
  EXPECT_FLOAT_EQ(wave->colorTimelines[0].colors[1].a, 128.f / 255.f);
  // The last keys sit at 0.5, and that sets the clip's length.
  EXPECT_FLOAT_EQ(wave->duration, 0.5f);
  // The eased key is played straight, and the file says so.
  EXPECT_TRUE(log.contains("eased keys are drawn as straight changes"));
  EXPECT_FALSE(log.contains("not found"));
}

// Test names may hold only letters, digits and underscores, so "v37.json" is cut to "v37" before
// the dot.
INSTANTIATE_TEST_SUITE_P(Versions, SkeletonVersionsTest, ::testing::Values("v37.json", "v38.json", "v41.json"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

TEST(SkeletonVersionsRefusalTest, AnOlderOrNewerVersionIsRefusedWithItsNumber) {
  SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("parts.atlas"), "parts.atlas");
  for (const char* version : {"2.1.27", "3.6.53", "4.3.01", "four"}) {
    LogCapture log;
    std::string json = fixture("v41.json");
    // Overwrites the six characters of the version in place; the new text may be shorter, as
    // "four" is. The fixture must contain "4.1.24", or replace throws out_of_range.
    json.replace(json.find("4.1.24"), 6, version);
    const auto data = SkeletonJson::parse(json, atlas, 1.f, "old.json");
    // A refused file still gives a data object, one without bones, so callers get no null here.
    EXPECT_TRUE(data->bones.empty()) << version;
    EXPECT_TRUE(log.contains(std::string("written by version ") + version)) << version;
  }
}

TEST(SkeletonVersionsRefusalTest, WhatIsNotDrawnOrPlayedIsNamedOnce) {
  SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("parts.atlas"), "parts.atlas");
  std::string json = fixture("v41.json");
  // A length of 0 makes this an insertion: the new section goes in front of "animations".
  json.replace(json.find("\"animations\""), 0,
               "\"ik\": [ { \"name\": \"reach\", \"bones\": [\"arm\"], \"target\": \"root\" } ],\n");
  // The inserted text ends with a key of its own. The mesh takes over the key that stood before
  // the woolly region, and that region becomes the value of "scarf", so the JSON stays well
  // formed.
  json.replace(json.find("{ \"path\": \"woolly\""), 0, "{ \"type\": \"mesh\", \"uvs\": [] }, \"scarf\": ");
  LogCapture log;
  const auto data = SkeletonJson::parse(json, atlas, 1.f, "extras.json");
  EXPECT_EQ(data->bones.size(), 2u);
  EXPECT_TRUE(log.contains("extras.json: attachments of type \"mesh\", \"ik\" not read")) << log.lines().back();
}

}  // namespace
}  // namespace eng
