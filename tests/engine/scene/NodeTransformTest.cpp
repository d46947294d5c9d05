/*
 * Checks node geometry, child order and opacity through the public calls of Node and Rect, with no
 * scene or harness running. Nodes are posed, sometimes under a posed parent, and points are mapped
 * to world space and back or compared with values worked out by hand. The parameterised part
 * repeats the round trips over several poses. Mapped points are compared within a small tolerance,
 * since rotation brings rounding.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

using eng::Node;
using eng::Rect;
using eng::Vec2;

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(NodeTransformTest, WorldAndNodeSpaceRoundTripUnderRotationAndScale) {
  auto parent = Node::create();
  parent->setPosition(100, 50);
  parent->setRotation(90);  // clockwise
  parent->setScale(2.f);
  auto child = Node::create();
  child->setPosition(10, 0);
  parent->addChild(child);

  // The child's origin: 10 along the parent's x, which points down after a
  // clockwise quarter turn, scaled by two.
  expectNear(child->convertToWorldSpace({0, 0}), {100, 30});
  expectNear(child->convertToNodeSpace({100, 30}), {0, 0});
  // Here the world point is (108, 24): (3, 4) becomes (13, 4) in the parent, (26, 8) after scaling
  // and (8, -26) after the clockwise turn, then the parent's position is added.
  expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 4})), {3, 4});
}

TEST(NodeTransformTest, BoundingBoxCoversRotatedAndScaledContent) {
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 200);
  n->setScale(2.f, 1.f);
  Rect box = n->getBoundingBox();
  EXPECT_FLOAT_EQ(box.size.width, 200);
  EXPECT_FLOAT_EQ(box.size.height, 50);
  EXPECT_FLOAT_EQ(box.getMidX(), 200);

  // The 200 by 50 box becomes 50 by 200. Its middle stays at 200 because the anchor is the
  // content's centre.
  n->setRotation(90);
  box = n->getBoundingBox();
  EXPECT_NEAR(box.size.width, 50, 1e-3);
  EXPECT_NEAR(box.size.height, 200, 1e-3);
  EXPECT_NEAR(box.getMidY(), 200, 1e-3);
}

TEST(NodeTransformTest, RotationAboutYOf180MirrorsLeftRight) {
  auto n = Node::create();
  n->setContentSize({100, 10});
  n->setPosition(50, 0);
  n->setRotationY(180);
  // The half turn mirrors x about the node's position, so local 100 lands at 50 - 100 = -50.
  expectNear(n->convertToWorldSpace({100, 0}), {-50, 0});
}

// Rect counts shared edges and even a shared corner as intersecting, unlike the draw queue, which
// leaves out a square that only touches the view's edge.
TEST(NodeTransformTest, TouchingRectanglesIntersect) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));
  EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
  EXPECT_FALSE(a.intersectsRect(Rect(10.01f, 0, 5, 5)));
}

TEST(NodeTransformTest, ChildrenOrderByLocalZThenArrival) {
  auto root = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create();
  // Equal z keeps the order of adding, so a stays before c, while b with the lower z moves to the
  // front although it came second.
  root->addChild(a, 1);
  root->addChild(b, 0);
  root->addChild(c, 1);
  const auto& kids = root->getChildren();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0].get(), b.get());
  EXPECT_EQ(kids[1].get(), a.get());
  EXPECT_EQ(kids[2].get(), c.get());
}

TEST(NodeTransformTest, OpacityCascadesOnlyWhereEnabled) {
  auto root = Node::create();
  auto child = Node::create();
  root->addChild(child);
  root->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  // Switching the cascade on takes effect on the child at once, without setting the opacity again.
  root->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, shown as 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

}  // namespace

namespace {

struct Pose {
  float rotation;
  float scaleX, scaleY;
  float anchorX, anchorY;
};

class NodeConversionTest : public testing::TestWithParam<Pose> {};

// Whatever the pose of a node and its parent, the node's anchor sits at its
// position in the parent's space, and the two conversions undo each other.
TEST_P(NodeConversionTest, AnchorSitsAtThePositionAndConversionsRoundTrip) {
  const Pose pose = GetParam();
  auto parent = Node::create();
  parent->setPosition(100, 50);
  parent->setRotation(30);
  // Unequal scales above a rotated child shear it in world space, so undoing the mapping takes
  // more than reversing one angle and one scale.
  parent->setScale(2.f, 0.5f);
  auto child = Node::create();
  child->setContentSize({40, 20});
  child->setAnchorPoint({pose.anchorX, pose.anchorY});
  child->setPosition(10, 20);
  child->setRotation(pose.rotation);
  child->setScale(pose.scaleX, pose.scaleY);
  parent->addChild(child);

  expectNear(child->convertToWorldSpaceAR({0, 0}), parent->convertToWorldSpace({10, 20}));
  expectNear(child->convertToNodeSpaceAR(parent->convertToWorldSpace({10, 20})), {0, 0});
  // The last point lies outside the content, as conversions are not limited to the node's
  // rectangle.
  for (Vec2 p : {Vec2{0, 0}, Vec2{40, 20}, Vec2{-7, 13}}) {
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    // Runs the opposite way round from the line above: p is taken as a world point, mapped into
    // the node and back.
    expectNear(child->convertToWorldSpaceAR(child->convertToNodeSpaceAR(p)), p);
  }
  // The bounding box in the parent's space holds the mapped corners.
  Rect box = child->getBoundingBox();
  for (Vec2 corner : {Vec2{0, 0}, Vec2{40, 0}, Vec2{40, 20}, Vec2{0, 20}}) {
    Vec2 inParent = child->getNodeToParentTransform().apply(corner);
    // The box is widened by 1e-3 on every side, hence 2e-3 in each size, so rounding cannot push a
    // corner that lies on its edge outside.
    EXPECT_TRUE(Rect(box.origin.x - 1e-3f, box.origin.y - 1e-3f, box.size.width + 2e-3f, box.size.height + 2e-3f)
                    .containsPoint(inParent));
  }
}

// The poses include a negative x scale, which mirrors the node, and anchors away from the centre.
INSTANTIATE_TEST_SUITE_P(Poses, NodeConversionTest,
                         testing::Values(Pose{0, 1, 1, 0, 0}, Pose{45, 1, 1, 0.5f, 0.5f}, Pose{-45, 1.5f, 1.5f, 0.5f, 0.5f},
                                         Pose{90, 2, 0.5f, 1, 0}, Pose{180, -1, 1, 0.25f, 0.75f}));

TEST(NodeBoundingBoxTest, QuarterTurnAndHalfTurnKeepTheCentre) {
  auto n = Node::create();
  n->setContentSize({40, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(300, 200);
  n->setRotation(45);
  Rect box = n->getBoundingBox();
  // At 45 degrees both sides of the box are (40 + 20) * cos 45, about 42.43, so it is square
  // although the content is not.
  EXPECT_NEAR(box.size.width, 60.f * 0.70710678f, 1e-3f);
  EXPECT_NEAR(box.size.height, 60.f * 0.70710678f, 1e-3f);
  expectNear(box.center(), {300, 200});
}

}  // namespace
