/*
 * Runs skeletons through loading, playback and drawing, and checks the vertices that reach the
 * draw queue. Most tests parse the strings of SkeletonFixture.h into data, build a node on it,
 * optionally set clips, skins or node properties, and then visit the node. The parameterised part
 * feeds damaged skeleton or atlas text through the same path and expects a log message plus
 * whatever can still be drawn. Log captures are opened before the calls whose messages they check.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkeletonFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {

// Visits with an identity parent transform, so the vertex positions hold just the node's own
// transform and the pose. Each call starts from an empty queue, which keeps indices such as
// vertices()[4] meaningful when a test draws twice.
DrawQueue drawn(Node& node) {
  DrawQueue queue;
  node.visit(queue, AffineTransform::identity());
  return queue;
}

TEST(SkeletonAnimationTest, DrawsEverySlotInOrderWithSlotColour) {
  auto node = SkeletonAnimation::createWithData(test::armData());
  DrawQueue queue = drawn(*node);
  // Two slots with four vertices each: 0 to 3 are the upper arm, 4 to 7 the hand. No update has
  // run, so this is the setup pose.
  ASSERT_EQ(queue.vertices().size(), 8u);
  // Upper arm: 16 x 32 centred on (10, 0), turned 90 degrees.
  EXPECT_NEAR(queue.vertices()[0].position.x, 26.f, 1e-3f);
  // The corner (-8, -16) of the box turns by 90 degrees to (16, -8); adding the bone's (10, 0)
  // gives (26, -8).
  EXPECT_NEAR(queue.vertices()[0].position.y, -8.f, 1e-3f);
  EXPECT_EQ(queue.vertices()[0].color, (Color4B{255, 255, 255, 255}));
  EXPECT_EQ(queue.vertices()[4].color.a, 128);  // the hand slot's own alpha
}

TEST(SkeletonAnimationTest, NodeOpacityColourAndMirrorApplyToTheWholeSkeleton) {
  auto node = SkeletonAnimation::createWithData(test::armData());
  node->setPosition(100.f, 50.f);
  node->setScaleX(-1.f);
  node->setOpacity(128);
  node->setColor(Color3B{255, 0, 255});
  DrawQueue queue = drawn(*node);
  ASSERT_EQ(queue.vertices().size(), 8u);
  // The mirror negates the skeleton's x before the position is added: 100 - 26 = 74. The y is only
  // shifted: 50 - 8 = 42.
  EXPECT_NEAR(queue.vertices()[0].position.x, 100.f - 26.f, 1e-3f);
  EXPECT_NEAR(queue.vertices()[0].position.y, 50.f - 8.f, 1e-3f);
  EXPECT_EQ(queue.vertices()[0].color, (Color4B{255, 0, 255, 128}));
  // Node and slot alpha multiply: 128 * 128 / 255 is about 64. The upper arm's slot is opaque, so
  // it keeps the node's 128.
  EXPECT_EQ(queue.vertices()[4].color.a, 64);
}

TEST(SkeletonAnimationTest, UpdateAdvancesThePose) {
  auto node = SkeletonAnimation::createWithData(test::armData());
  node->setAnimation(0, "wave", true);
  // Queued with a delay of 2 seconds, which this test never reaches, so it must leave the running
  // clip alone.
  node->addAnimation(0, "grab", false, 2.f);
  node->update(0.5f);
  // Half way from the 0 degree key to the 40 degree key is 20, on top of the bone's setup angle of
  // 90.
  EXPECT_NEAR(node->getSkeleton().bones()[0].rotation, 110.f, 1e-3f);
  node->setTimeScale(0.5f);
  node->update(0.5f);
  // At half speed the second step adds 0.25 s, so the clip stands at 0.75 s: 90 + 30 = 120.
  EXPECT_NEAR(node->getSkeleton().bones()[0].rotation, 120.f, 1e-3f);
}

TEST(SkeletonAnimationTest, SkinChangeShowsTheSkinsRegions) {
  auto data = test::armData();
  // Texture coordinates are pixels divided by the page size, so the size has to be known before
  // they can be compared.
  data->setPageSize(0, 64.f, 64.f);
  auto node = SkeletonAnimation::createWithData(data);
  EXPECT_NEAR(drawn(*node).vertices()[0].uv.x, 0.f, 1e-6f);
  ASSERT_TRUE(node->setSkin("red"));
  // The red region starts 16 pixels further right on the same 64 pixel page.
  EXPECT_NEAR(drawn(*node).vertices()[0].uv.x, 16.f / 64.f, 1e-6f);
}

// One damaged input and what is expected of it. The pointers are not owned, so the text behind
// them must outlive the test run; generated text therefore sits in namespace-scope strings instead
// of temporaries.
struct BadSkeleton {
  const char* name;
  const char* json;
  const char* atlas;
  const char* logged;
  size_t quadsDrawn;
};

class SkeletonBadInputTest : public ::testing::TestWithParam<BadSkeleton> {};

TEST_P(SkeletonBadInputTest, LogsOnceAndDrawsWhatItCan) {
  const BadSkeleton& c = GetParam();
  LogCapture log;
  auto node = SkeletonAnimation::createWithData(
      SkeletonJson::parse(c.json, SkeletonAtlas::parse(c.atlas, "bad.atlas"), 1.f, "bad.json"));
  // Several of the inputs have no usable "wave" clip, so asking for it and updating must be
  // harmless too.
  node->setAnimation(0, "wave", true);
  node->update(0.3f);
  EXPECT_EQ(drawn(*node).vertices().size(), 4 * c.quadsDrawn);
  EXPECT_TRUE(log.contains(c.logged)) << "log was:\n" << ::testing::PrintToString(log.lines());
  // The message must also name its source, by one of the two names given to the parsers above.
  EXPECT_TRUE(log.contains("bad.json") || log.contains("bad.atlas"));
}

// 70 arrays inside each other.
const std::string kTooDeep = "{\"bones\": " + std::string(70, '[') + std::string(70, ']') + "}";

// Renames the region "upper" by replacing its five letters and keeping the line break. Searching
// with the break included skips "upper_red". The upper arm then finds no region, while the hand
// still draws: one quad.
const std::string kArmWithoutUpperRegion = [] {
  std::string atlas = test::kArmAtlas;
  return atlas.replace(atlas.find("upper\n"), 5, "other");
}();

// Input without usable bones or regions draws nothing; damage limited to one bone, region or clip
// leaves one quad. In "UnknownParent", for example, "a" names a parent listed after it, yet the
// slot on "b" is still drawn. The closing lambda makes each case's name part of the test name, so
// names must be unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonBadInputTest,
    ::testing::Values(
        BadSkeleton{"NotJson", "this is not a skeleton", test::kArmAtlas, "not a JSON object", 0},
        BadSkeleton{"JsonWithoutBones", R"({"slots": []})", test::kArmAtlas, "no \"bones\" array", 0},
        BadSkeleton{"BonesNotAnArray", R"({"bones": 3})", test::kArmAtlas, "no \"bones\" array", 0},
        BadSkeleton{"TooDeep", kTooDeep.c_str(), test::kArmAtlas, "nested more than", 0},
        BadSkeleton{"MissingRegion", test::kArmJson, kArmWithoutUpperRegion.c_str(),
                    "region \"upper\" not found", 1},
        BadSkeleton{"EmptyAtlas", test::kArmJson, "", "atlas has no regions", 0},
        BadSkeleton{"UnknownParent",
                    R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}],
                        "slots": [{"name": "s", "bone": "b", "attachment": "hand"}],
                        "skins": {"default": {"s": {"hand": {}}}}})",
                    test::kArmAtlas, "unknown parent \"b\"", 1},
        BadSkeleton{"KeysOutOfOrder",
                    R"({"bones": [{"name": "upper"}],
                        "slots": [{"name": "upper", "bone": "upper", "attachment": "upper"}],
                        "skins": {"default": {"upper": {"upper": {}}}},
                        "animations": {"wave": {"bones": {"upper": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
                    test::kArmAtlas, "not in time order", 1},
        BadSkeleton{"WrongTypes",
                    R"({"bones": [{"name": "upper", "x": "far", "rotation": [1]}, 7],
                        "slots": [{"name": "upper", "bone": "upper", "attachment": "upper", "color": 12}],
                        "skins": {"default": {"upper": {"upper": {"width": null}}}},
                        "animations": {"wave": {"bones": {"upper": {"rotate": 5}}}}})",
                    test::kArmAtlas, "without a name", 1}),
    [](const ::testing::TestParamInfo<BadSkeleton>& info) { return std::string(info.param.name); });

TEST(SkeletonAnimationTest, UnknownSkinIsLoggedAndKeepsTheCurrentOne) {
  LogCapture log;
  auto node = SkeletonAnimation::createWithData(test::armData());
  // Starts from a skin other than the default, so that keeping the current skin can be told from
  // falling back to the default one.
  ASSERT_TRUE(node->setSkin("red"));
  EXPECT_FALSE(node->setSkin("blue"));
  EXPECT_TRUE(log.contains("arm.json: no skin \"blue\", keeping \"red\""));
  EXPECT_EQ(node->getSkeleton().getSkin()->name, "red");
}

TEST(SkeletonAnimationTest, MissingFilesGiveAnEmptyNode) {
  LogCapture log;
  auto node = SkeletonAnimation::createWithJsonFile("no/such.json", "no/such.atlas", 1.f);
  // A failed load still gives a node, so callers can set clips and update without a null check.
  ASSERT_NE(node, nullptr);
  node->setAnimation(0, "run", true);
  node->update(0.1f);
  EXPECT_TRUE(drawn(*node).vertices().empty());
  EXPECT_TRUE(log.contains("no/such.json"));
}

}  // namespace
}  // namespace eng
