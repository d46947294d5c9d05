// The skeleton tools' standard atlas, in the spelling of each generation
// (xy/size/orig/offset, and bounds/offsets), and our older statements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

// Two pages; "hand" is trimmed (a 10 x 20 part of a 30 x 40 picture, 5
// from its left and 7 from its bottom) and stored turned on the page.
constexpr const char* kOlderSpelling =
    "\n"
    "arm.png\n"
    "size: 64,64\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "upper\n"
    "  rotate: false\n"
    "  xy: 2, 2\n"
    "  size: 16, 32\n"
    "  orig: 16, 32\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "hand\n"
    "  rotate: true\n"
    "  xy: 20, 2\n"
    "  size: 10, 20\n"
    "  orig: 30, 40\n"
    "  offset: 5, 7\n"
    "  index: -1\n"
    "\n"
    "legs.png\n"
    "size: 32,32\n"
    "format: RGBA8888\n"
    "filter: Nearest,Nearest\n"
    "repeat: none\n"
    "leg\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 8, 24\n"
    "  orig: 8, 24\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

constexpr const char* kNewerSpelling =
    "arm.png\n"
    "\tsize: 64, 64\n"
    "\tfilter: Linear, Linear\n"
    "\tpma: true\n"
    "upper\n"
    "\tbounds: 2, 2, 16, 32\n"
    "hand\n"
    "\tbounds: 20, 2, 10, 20\n"
    "\toffsets: 5, 7, 30, 40\n"
    "\trotate: 90\n"
    "\n"
    "legs.png\n"
    "\tsize: 32, 32\n"
    "\tfilter: Nearest, Nearest\n"
    "leg\n"
    "\tbounds: 0, 0, 8, 24\n";

class SkeletonAtlasSpellingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SkeletonAtlasSpellingTest, PagesRegionsTrimAndTurnAreRead) {
  LogCapture log;
  const SkeletonAtlas atlas = SkeletonAtlas::parse(GetParam(), "arm.atlas");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_EQ(atlas.pages(), (std::vector<std::string>{"arm.png", "legs.png"}));
  ASSERT_EQ(atlas.regionCount(), 3u);
  const AtlasRegion* upper = atlas.findRegion("upper");
  const AtlasRegion* hand = atlas.findRegion("hand");
  const AtlasRegion* leg = atlas.findRegion("leg");
  ASSERT_TRUE(upper && hand && leg);
  EXPECT_EQ(upper->pixels, Rect(2, 2, 16, 32));
  EXPECT_FALSE(upper->rotated);
  EXPECT_EQ(upper->original, Size(16, 32));
  // Turned, the packed part takes 20 x 10 pixels of the page.
  EXPECT_EQ(hand->pixels, Rect(20, 2, 20, 10));
  EXPECT_TRUE(hand->rotated);
  EXPECT_EQ(hand->packedSize(), Size(10, 20));
  EXPECT_EQ(hand->original, Size(30, 40));
  EXPECT_EQ(hand->offset, Vec2(5, 7));
  EXPECT_EQ(leg->page, 1);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SkeletonAtlasSpellingTest, ::testing::Values(kOlderSpelling, kNewerSpelling),
                         [](const auto& info) { return info.index == 0 ? "Older" : "Newer"; });

// A trimmed, turned region draws only its packed part of the attachment's
// box, with the picture's corners where the quarter turn put them.
TEST(SkeletonAtlasDrawTest, ATrimmedTurnedRegionCoversItsPartUpright) {
  const SkeletonAtlas atlas = SkeletonAtlas::parse(kNewerSpelling, "arm.atlas");
  const auto data = SkeletonJson::parse(
      R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"hand"}],
          "skins":{"default":{"s":{"hand":{"width":30,"height":40}}}}})",
      atlas, 1.f, "hand.json");
  ASSERT_EQ(data->skins.size(), 1u);
  RegionAttachment hand = data->skins[0].attachments.begin()->second;
  // 5 of 30 from the left, 7 of 40 from the bottom, 10 x 20 of it: about
  // the box's centre, x from -10 to 0 and y from -13 to 7.
  EXPECT_NEAR(hand.corners[0].x, -10.f, 1e-4f);
  EXPECT_NEAR(hand.corners[0].y, -13.f, 1e-4f);
  EXPECT_NEAR(hand.corners[2].x, 0.f, 1e-4f);
  EXPECT_NEAR(hand.corners[2].y, 7.f, 1e-4f);
  data->setPageSize(0, 64, 64);
  hand = data->skins[0].attachments.begin()->second;
  // Stored turned counter-clockwise: the picture's bottom-left corner lies
  // at the stored part's bottom-right, its top-left at the bottom-left.
  const float u0 = 20.f / 64, u1 = 40.f / 64, v0 = 2.f / 64, v1 = 12.f / 64;
  EXPECT_EQ(hand.uvs[0], Vec2(u1, v1));
  EXPECT_EQ(hand.uvs[1], Vec2(u1, v0));
  EXPECT_EQ(hand.uvs[2], Vec2(u0, v0));
  EXPECT_EQ(hand.uvs[3], Vec2(u0, v1));
}

TEST(SkeletonAtlasBadInputTest, BrokenRegionsAreNamedAndSkipped) {
  LogCapture log;
  const SkeletonAtlas atlas = SkeletonAtlas::parse(
      "p.png\nsize: 8,8\nlost\n  rotate: false\nodd\n  bounds: 0, 0, nan, 4\nturned\n  bounds: 0,0,4,4\n"
      "  rotate: 180\ngood\n  bounds: 0, 0, 4, 4\n",
      "bad.atlas");
  EXPECT_EQ(atlas.regionCount(), 1u);
  EXPECT_NE(atlas.findRegion("good"), nullptr);
  EXPECT_TRUE(log.contains("region \"lost\" needs its bounds"));
  EXPECT_TRUE(log.contains("region \"odd\": \"bounds\" is not a list of numbers"));
  EXPECT_TRUE(log.contains("turned by 180 is not read"));
}

}  // namespace
}  // namespace eng
