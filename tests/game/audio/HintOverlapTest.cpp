#include <gtest/gtest.h>

#include "game/audio/HintFixture.h"

namespace {

// Two boxes under two differently placed and scaled parents, so that the
// test has to carry a's box through world space into b's parent's space.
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
// B's by x -> 300 + 2x, y -> 150 + 2y. Only a's corner is carried over:
// its size is used as it is, unscaled, in B's parent's space.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HintOverlapTest,
    ::testing::Values(
        // a's box lands at (-25, -25) in B's space, 100 x 100.
        OverlapCase{"Overlapping", {150.f, 50.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-100, -50), 50 x 50: ends at x = -50.
        OverlapCase{"Apart", {0.f, 0.f, 50.f, 50.f}, {0.f, 0.f, 50.f, 50.f}, false},
        // (-100, 0), 100 x 100: its right edge is b's left edge.
        OverlapCase{"TouchingAlongAnEdge", {0.f, 100.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-100, -100), 100 x 100: its top right corner is b's bottom left.
        OverlapCase{"TouchingAtACorner", {0.f, -100.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, true},
        // (-100.5, 0), 100 x 100: half a unit short.
        OverlapCase{"JustApart", {-1.f, 100.f, 100.f, 100.f}, {0.f, 0.f, 50.f, 50.f}, false},
        // (-40, 0), 50 x 50 unscaled reaches b; scaled into B's space (25 x 25) it would not.
        OverlapCase{"SizeIsTakenUnscaled", {120.f, 100.f, 50.f, 50.f}, {0.f, 0.f, 50.f, 50.f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HintOverlapTest, CarriesTheFirstBoxIntoTheSecondsSpace) {
  const OverlapCase& c = GetParam();
  auto a = box(c.a, parentA);
  auto b = box(c.b, parentB);
  EXPECT_EQ(hints()->nodeIntersectsNode(a, b), c.overlaps);
}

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
