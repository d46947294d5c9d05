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
  expectNear(n->convertToWorldSpace({100, 0}), {-50, 0});
}

TEST(NodeTransformTest, TouchingRectanglesIntersect) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));
  EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
  EXPECT_FALSE(a.intersectsRect(Rect(10.01f, 0, 5, 5)));
}

TEST(NodeTransformTest, ChildrenOrderByLocalZThenArrival) {
  auto root = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create();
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
  root->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

}  // namespace
