/*
 * Turns the Chipmunk shapes of a world into translucent triangles, worked out afresh on each draw
 * from the bodies' current positions. For a body with a node, draw() builds one outline per shape
 * in physics space, maps it to the screen with a transform shared by that body's shapes, and
 * passes it to addFan(), which queues the triangles. Nothing is kept between draws, so moved or
 * removed bodies need no notification here.
 */
#include "engine/physics/detail/PhysicsDebugNode.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsFrame.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/DrawQueue.h"

namespace eng {

namespace {

constexpr Color4B kDynamicColor{255, 70, 70, 120};
constexpr Color4B kStaticColor{70, 150, 255, 120};
constexpr int kCircleSegments = 24;

// Fills a convex outline (in screen space) as a triangle fan.
void addFan(DrawQueue& queue, const std::vector<Vec2>& outline, Color4B color) {
  // Fewer than three points enclose no area. An outline of n points gives n - 2 triangles that
  // share point 0, so the four corners of a segment become (0, 1, 2) and (0, 2, 3).
  if (outline.size() < 3) return;
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  for (Vec2 p : outline) vertices.push_back({p, {}, color});
  for (size_t i = 1; i + 1 < outline.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<uint16_t>(i));
    indices.push_back(static_cast<uint16_t>(i + 1));
  }
  queue.addTriangles(nullptr, vertices.data(), static_cast<uint32_t>(vertices.size()), indices.data(),
                     static_cast<uint32_t>(indices.size()), BlendMode::Normal, PhysicsDebugNode::kGlobalZ);
}

Vec2 toVec2(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

}  // namespace

PhysicsDebugNode::PhysicsDebugNode(PhysicsWorld* world) : _world(world) {
  setName("PhysicsDebugDraw");
  setGlobalZOrder(kGlobalZ);
}

void PhysicsDebugNode::draw(DrawQueue& queue, const AffineTransform&) {
  // After forgetWorld() the node may still be in the scene; it then draws nothing.
  if (!_world) return;
  for (PhysicsBody* body : _world->getBodies()) {
    Node* node = body->getNode();
    if (!node) continue;
    // Physics space leaves out the depth zoom; the screen does not.
    AffineTransform toScreen =
        physicsFrameOf(node).fromScene.then(node->getNodeToWorldTransform());
    cpBody* cp = body->getChipmunkBody();
    Color4B color = body->isDynamic() ? kDynamicColor : kStaticColor;
    for (const auto& shape : body->getShapes()) {
      cpShape* s = shape->getChipmunkShape();
      std::vector<Vec2> outline;
      switch (shape->getKind()) {
        case PhysicsShape::Kind::Polygon:
          for (int i = 0; i < cpPolyShapeGetCount(s); ++i)
            outline.push_back(toVec2(cpBodyLocalToWorld(cp, cpPolyShapeGetVert(s, i))));
          break;
        case PhysicsShape::Kind::Circle: {
          // The offset is in body coordinates, so an off-centre circle swings around as its body
          // turns. The outline points lie 360 / 24 = 15 degrees apart.
          cpVect c = cpBodyLocalToWorld(cp, cpCircleShapeGetOffset(s));
          double r = cpCircleShapeGetRadius(s);
          for (int i = 0; i < kCircleSegments; ++i) {
            double a = 2.0 * M_PI * i / kCircleSegments;
            outline.push_back(toVec2(cpv(c.x + r * std::cos(a), c.y + r * std::sin(a))));
          }
          break;
        }
        case PhysicsShape::Kind::Segment: {
          cpVect a = cpBodyLocalToWorld(cp, cpSegmentShapeGetA(s));
          cpVect b = cpBodyLocalToWorld(cp, cpSegmentShapeGetB(s));
          double half = std::max(cpSegmentShapeGetRadius(s), 1.0);  // hairlines stay visible
          // A vector of length `half` at right angles to the segment. For a = (0, 0), b = (10, 0)
          // and half = 1 it is (0, 1), giving the corners (0, -1), (10, -1), (10, 1), (0, 1). They
          // must run around the rectangle in order, or the fan would cross itself. The ends are
          // drawn flat.
          cpVect n = cpvmult(cpvperp(cpvnormalize(cpvsub(b, a))), half);
          outline = {toVec2(cpvsub(a, n)), toVec2(cpvsub(b, n)), toVec2(cpvadd(b, n)), toVec2(cpvadd(a, n))};
          break;
        }
      }
      for (Vec2& p : outline) p = toScreen.apply(p);
      addFan(queue, outline, color);
    }
  }
}

}  // namespace eng
