#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

using eng::Vec2;

// Shapes from files repeat points and put points on edges: the polygon is
// their convex hull, counter-clockwise, corners only.
TEST(PhysicsPolygonTest, RepeatedAndInnerPointsGiveTheHullCorners) {
  auto body = eng::PhysicsBody::create();
  const std::vector<Vec2> points = {{0, 0},  {0, 0},   {10, 0}, {10, 0}, {10, 10}, {5, 10},
                                    {0, 10}, {0, 10},  {5, 5},  {0, 5},  {10, 10}, {0, 0}};
  eng::PhysicsShape* shape = body->addPolygon(points, {});
  ASSERT_NE(shape, nullptr);
  std::vector<Vec2> corners = shape->getPoints();
  ASSERT_EQ(corners.size(), 4u);
  // Counter-clockwise: the signed area is positive.
  float twiceArea = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  EXPECT_FLOAT_EQ(twiceArea, 200.f);
  for (Vec2 corner : {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}})
    EXPECT_NE(std::find(corners.begin(), corners.end(), corner), corners.end());
}

TEST(PhysicsPolygonTest, PointsOnOneLineAreNoPolygon) {
  auto body = eng::PhysicsBody::create();
  EXPECT_EQ(body->addPolygon({{0, 0}, {5, 5}, {10, 10}, {5, 5}}, {}), nullptr);
  EXPECT_EQ(body->addPolygon({{3, 3}, {3, 3}, {3, 3}}, {}), nullptr);
}

}  // namespace
