#include <gtest/gtest.h>

#include "game/audio/HintFixture.h"

namespace {

// Two boxes under two differently placed and scaled parents, so that the
// test has to carry a's whole box through world space into b's parent's
// space.
struct OverlapCase {
  const char* name;
  eng::Rect a;  // in parent A's space: origin (bottom-left) and size
  eng::Rect b;  // in parent B's space
  bool overlaps;
};

class HintOverlapTest : public HintFixture, public ::testing::WithParamInterface<OverlapCase> {
 protected:
  void SetUp() override {
    HintFixture::SetUp();
    parentA = eng::Node::create();
    parentA->setPosition(100.f, 50.f);
    parentB = eng::Node::create();
    parentB->setPosition(300.f, 150.f);
    parentB->setScale(2.f);
    layer->addChild(parentA);
    layer->addChild(parentB);
  }
  static eng::RefPtr<eng::Node> box(const eng::Rect& rect, eng::Node* parent) {
    auto node = eng::Node::create();
    node->setContentSize(rect.size);
    node->setPosition(rect.origin);  // anchor (0, 0): the position is the box's corner
    parent->addChild(node);
    return node;
  }
  eng::RefPtr<eng::Node> parentA, parentB;
};

// Parent A's space maps to the layer by x -> 100 + x, y -> 50 + y; parent
// B's by x -> 300 + 2x, y -> 150 + 2y. So a's box lands in B's space at
// ((100 + x - 300) / 2, (50 + y - 150) / 2), half its size.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HintOverlapTest,
    ::testing::Values(
        // a's box lands at (-25, -25) in B's space, 50 x 50.
        OverlapCase{"Overlapping", {150.f, 50.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-100, -50), 25 x 25.
        OverlapCase{"Apart", {0.f, 0.f, 50.f, 50.f}, {0.f, 0.f, 50.f, 50.f}, false},
        // (-50, 0), 50 x 50: its right edge is b's left edge.
        OverlapCase{"TouchingAlongAnEdge", {100.f, 100.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-50, -50), 50 x 50: its top right corner is b's bottom left.
        OverlapCase{"TouchingAtACorner", {100.f, 0.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-50.5, 0), 50 x 50: half a unit short.
        OverlapCase{"JustApart", {99.f, 100.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, false},
        // (-40, 0), 25 x 25 in B's space: short of b (its unscaled 50 would reach).
        OverlapCase{"SizeIsScaledIntoTheTargetsSpace", {120.f, 100.f, 50.f, 50.f}, {0.f, 0.f, 50.f, 50.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HintOverlapTest, CarriesTheFirstBoxIntoTheSecondsSpace) {
  const OverlapCase& c = GetParam();
  auto a = box(c.a, parentA);
  auto b = box(c.b, parentB);
  EXPECT_EQ(hints()->nodeIntersectsNode(a, b), c.overlaps);
}

// A box drawn 100 x 100 under a parent scaled 1.6 covers 0..160 on the
// screen; a target near its upper-right corner is hit, one past it is not.
// The other way round (the target under the scaled parent) reads the same.
TEST_F(HintOverlapTest, ScaledParentCountsTheWholeDrawnBox) {
  auto scaled = eng::Node::create();
  scaled->setScale(1.6f);
  layer->addChild(scaled);
  auto drawn = box({0.f, 0.f, 100.f, 100.f}, scaled);
  auto nearCorner = box({150.f, 150.f, 5.f, 5.f}, layer);
  auto pastCorner = box({165.f, 165.f, 5.f, 5.f}, layer);
  EXPECT_TRUE(hints()->nodeIntersectsNode(drawn, nearCorner));
  EXPECT_TRUE(hints()->nodeIntersectsNode(nearCorner, drawn));
  EXPECT_FALSE(hints()->nodeIntersectsNode(drawn, pastCorner));
  EXPECT_FALSE(hints()->nodeIntersectsNode(pastCorner, drawn));
}

// A 50 x 20 box under a parent at (500, 400), turned 90 degrees clockwise
// and zoomed 2: on the screen it stands 40 wide and 100 high, over
// x 500..540, y 300..400.
struct TurnedCase {
  const char* name;
  eng::Vec2 target;  // a 4 x 4 box in the layer, at this corner
  bool overlaps;
};

void PrintTo(const TurnedCase& c, std::ostream* os) { *os << c.name; }

class HintOverlapTurnedTest : public HintFixture, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(HintOverlapTurnedTest, TurnedAndZoomedParentCarriesTheTurnedBox) {
  auto turned = eng::Node::create();
  turned->setPosition(500.f, 400.f);
  turned->setRotation(90.f);
  turned->setScale(2.f);
  layer->addChild(turned);
  auto bar = eng::Node::create();
  bar->setContentSize({50.f, 20.f});
  turned->addChild(bar);
  auto target = eng::Node::create();
  target->setContentSize({4.f, 4.f});
  target->setPosition(GetParam().target);
  layer->addChild(target);
  EXPECT_EQ(hints()->nodeIntersectsNode(bar, target), GetParam().overlaps);
  EXPECT_EQ(hints()->nodeIntersectsNode(target, bar), GetParam().overlaps);
}

INSTANTIATE_TEST_SUITE_P(Targets, HintOverlapTurnedTest,
                         ::testing::Values(TurnedCase{"LowerEnd", {520.f, 305.f}, true},
                                           TurnedCase{"UpperEnd", {530.f, 390.f}, true},
                                           TurnedCase{"WhereTheUnturnedBarWouldBe", {545.f, 410.f}, false},
                                           TurnedCase{"RightOfIt", {545.f, 350.f}, false},
                                           TurnedCase{"BelowIt", {520.f, 290.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintOverlapTest, NodeOverlapsItself) {
  auto a = box({10.f, 10.f, 30.f, 30.f}, parentB);
  EXPECT_TRUE(hints()->nodeIntersectsNode(a, a));
}

TEST_F(HintOverlapTest, NodeWithoutParentIsLoggedAndDoesNotOverlap) {
  auto loose = eng::Node::create();
  loose->setContentSize({1000.f, 1000.f});
  auto b = box({0.f, 0.f, 50.f, 50.f}, parentB);
  EXPECT_FALSE(hints()->nodeIntersectsNode(loose, b));
  EXPECT_FALSE(hints()->nodeIntersectsNode(b, loose));
  EXPECT_EQ(harness.logs().count("nodeIntersectsNode: both nodes need a parent"), 2);
}

}  // namespace
