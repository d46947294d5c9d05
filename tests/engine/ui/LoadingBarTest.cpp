/*
 * Checks how much of its picture a loading bar draws for a given percent and direction, and how
 * the percent itself is kept. The drawing checks visit the bar into a local DrawQueue and read
 * back its vertices or commands, so nothing has to be rendered. The picture is registered under
 * its key before a bar is created from that key.
 */
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

class LoadingBarTest : public test::WidgetScene {
 protected:
  // The drawn bar's left and right edges in world x.
  std::pair<float, float> drawnSpan(LoadingBar& bar) {
    DrawQueue queue;
    bar.visit(queue, AffineTransform::identity());
    // The bounds start inverted so that the first vertex replaces both. A bar that draws nothing
    // returns {1e9, -1e9}, which matches no expected edge.
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex& v : queue.vertices()) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return {lo, hi};
  }
};

struct FillCase {
  LoadingBar::Direction direction;
  float percent;
  float left, right;
};

class LoadingBarFillTest : public LoadingBarTest, public testing::WithParamInterface<FillCase> {};

TEST_P(LoadingBarFillTest, ShowsThePercentFromItsStartEdge) {
  addPicture("test/bar.png", 200, 20);
  RefPtr<LoadingBar> bar = LoadingBar::create("test/bar.png");
  // With the anchor at the corner and an identity transform, the picture starts at world x 0.
  bar->setAnchorPoint({0.f, 0.f});
  bar->setDirection(GetParam().direction);
  bar->setPercent(GetParam().percent);
  auto [left, right] = drawnSpan(*bar);
  EXPECT_NEAR(left, GetParam().left, 1e-3f);
  EXPECT_NEAR(right, GetParam().right, 1e-3f);
}

// The picture is 200 wide, so 25 % covers 50: 0..50 from the left, 150..200 from the right. 50.5 %
// must give 101; a percent cut to a whole number would give 100.
INSTANTIATE_TEST_SUITE_P(Fills, LoadingBarFillTest,
                         testing::Values(FillCase{LoadingBar::Direction::LeftToRight, 25.f, 0.f, 50.f},
                                         FillCase{LoadingBar::Direction::LeftToRight, 50.5f, 0.f, 101.f},
                                         FillCase{LoadingBar::Direction::RightToLeft, 25.f, 150.f, 200.f},
                                         FillCase{LoadingBar::Direction::LeftToRight, 100.f, 0.f, 200.f}));

TEST_F(LoadingBarTest, PercentStaysWithinZeroAndHundredAndKeepsFractions) {
  RefPtr<LoadingBar> bar = LoadingBar::create();
  bar->setPercent(0.1f);
  bar->setPercent(bar->getPercent() + 0.2f);
  EXPECT_NEAR(bar->getPercent(), 0.3f, 1e-6f);
  bar->setPercent(140.f);
  EXPECT_EQ(bar->getPercent(), 100.f);
  bar->setPercent(-3.f);
  EXPECT_EQ(bar->getPercent(), 0.f);
}

TEST_F(LoadingBarTest, EmptyBarDrawsNothing) {
  addPicture("test/bar.png", 200, 20);
  RefPtr<LoadingBar> bar = LoadingBar::create("test/bar.png", 0.f);
  DrawQueue queue;
  bar->visit(queue, AffineTransform::identity());
  EXPECT_TRUE(queue.commands().empty());
}

}  // namespace
}  // namespace eng::ui
