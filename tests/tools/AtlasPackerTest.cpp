/*
 * Packs small pictures made in memory and checks the returned frames against the returned texture,
 * so no asset is needed. One test runs over several sets of sizes and checks order, borders,
 * spacing and copied pixels. The others pin down how transparent borders are trimmed, what an
 * invisible picture becomes, and which inputs are refused. They share a helper that fills a
 * picture except for a border of chosen width.
 */
#include "assetc/AtlasPacker.h"

#include <gtest/gtest.h>

#include "assetc/BuildError.h"

namespace assetc {
namespace {

// Sets red and alpha inside the insets and leaves the border as Image creates it. With no insets
// the picture is opaque to its edges, so trimming has nothing to remove and the frame keeps the
// full size.
Image filledImage(int w, int h, int insetLeft = 0, int insetTop = 0, int insetRight = 0, int insetBottom = 0) {
  Image image(w, h);
  for (int y = insetTop; y < h - insetBottom; ++y) {
    for (int x = insetLeft; x < w - insetRight; ++x) {
      image.pixel(x, y)[0] = 200;
      image.pixel(x, y)[3] = 255;
    }
  }
  return image;
}

// True when fewer than gap clear pixels lie between the two on both axes. With gap 3, a rectangle
// ending at x 12 is clear of one starting at 15, but not of one starting at 14.
bool overlaps(const IntRect& a, const IntRect& b, int gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct PackCase {
  const char* name;
  std::vector<std::pair<int, int>> sizes;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of PackCase.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class AtlasPackerPlacementTest : public testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackerPlacementTest, FramesLieInsideTheTextureApartByThePadding) {
  std::vector<AtlasInput> inputs;
  for (size_t i = 0; i < GetParam().sizes.size(); ++i) {
    auto [w, h] = GetParam().sizes[i];
    inputs.push_back({"f" + std::to_string(i) + ".png", filledImage(w, h)});
  }
  const AtlasPackDef def{2, 4096};
  const Atlas atlas = packAtlas(inputs, "test", def);
  // Frames are compared with inputs by index below, which also requires the packer to keep the
  // input order.
  ASSERT_EQ(atlas.frames.size(), inputs.size());
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const IntRect& r = atlas.frames[i].rect;
    EXPECT_EQ(atlas.frames[i].name, inputs[i].name);
    EXPECT_GE(r.x, def.padding);
    EXPECT_GE(r.y, def.padding);
    EXPECT_LE(r.x + r.width + def.padding, atlas.texture.width);
    EXPECT_LE(r.y + r.height + def.padding, atlas.texture.height);
    for (size_t j = i + 1; j < atlas.frames.size(); ++j) {
      // With padding 2 the gap is 3, so at least three clear pixels must separate neighbours.
      EXPECT_FALSE(overlaps(r, atlas.frames[j].rect, 2 * def.padding - 1))
          << atlas.frames[i].name << " and " << atlas.frames[j].name << " touch";
    }
    // The pixels arrived where the frame says.
    EXPECT_EQ(atlas.texture.pixel(r.x, r.y)[3], 255);
    // The far corner is checked as well as the near one, since a picture copied short would still
    // pass at its origin.
    EXPECT_EQ(atlas.texture.pixel(r.x + r.width - 1, r.y + r.height - 1)[3], 255);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasPackerPlacementTest,
                         testing::Values(PackCase{"one", {{100, 50}}},
                                         PackCase{"equalSquares", {{64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}}},
                                         PackCase{"mixed", {{300, 20}, {20, 300}, {150, 150}, {1, 1}, {77, 33}, {200, 90}}},
                                         PackCase{"many", std::vector<std::pair<int, int>>(40, {37, 53})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPackerTest, TrimmedFrameKeepsOriginalSizeAndCentreOffset) {
  // 100 x 60 picture whose visible part is 40 x 20, 10 from the left and 5 from the top.
  const Image picture = filledImage(100, 60, 10, 5, 50, 35);
  const Atlas atlas = packAtlas({{"p.png", picture}}, "test");
  const AtlasFrame& f = atlas.frames[0];
  EXPECT_EQ(f.rect.width, 40);
  EXPECT_EQ(f.rect.height, 20);
  EXPECT_EQ(f.sourceWidth, 100);
  EXPECT_EQ(f.sourceHeight, 60);
  EXPECT_EQ(f.sourceColorRect.x, 10);
  EXPECT_EQ(f.sourceColorRect.y, 5);
  // The visible part's centre is at x 30, the picture's at 50, giving -20. Vertically the centres
  // are 15 and 30 from the top, giving +15.
  EXPECT_DOUBLE_EQ(f.offsetX, 10 + 20 - 50);  // left of centre
  EXPECT_DOUBLE_EQ(f.offsetY, 30 - (5 + 10));  // above centre is positive, y up
}

TEST(AtlasPackerTest, FullyTransparentPictureStillMakesAFrame) {
  const Atlas atlas = packAtlas({{"blank.png", Image(30, 30)}}, "test");
  EXPECT_EQ(atlas.frames[0].sourceWidth, 30);
  // Nothing is visible to trim to, yet the frame keeps one pixel of width and the full source
  // size.
  EXPECT_EQ(atlas.frames[0].rect.width, 1);
}

TEST(AtlasPackerTest, TooLargeOrDuplicateInputIsReportedWithTheAtlasName) {
  // Caught by hand instead of with EXPECT_THROW, because the error's file and reason are examined.
  try {
    packAtlas({{"big.png", filledImage(300, 300)}}, "atlases/SMALL/atlas.json", AtlasPackDef{2, 256});
    FAIL() << "expected a build error";
  } catch (const BuildError& error) {
    EXPECT_EQ(error.file(), "atlases/SMALL/atlas.json");
    EXPECT_NE(error.reason().find("do not fit"), std::string::npos);
  }
  // Two 4 by 4 pictures fit easily, so only the repeated name can be the cause.
  EXPECT_THROW(packAtlas({{"a.png", filledImage(4, 4)}, {"a.png", filledImage(4, 4)}}, "x"), BuildError);
}

}  // namespace
}  // namespace assetc
