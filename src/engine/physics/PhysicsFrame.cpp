/*
 * Builds the transforms that carry points between a node's space and physics space. physicsFrameOf
 * climbs the parent chain, appending each node's physicsNodeToParent result, while rotation and
 * absolute scale accumulate beside it; the inverse is taken once, after the climb.
 */
#include "engine/physics/PhysicsFrame.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

AffineTransform physicsNodeToParent(const Node& node) {
  Vec2 anchor = node.getAnchorPointInPoints();
  float scaleX = node.getScaleX();
  // A turn about the y axis appears only as a change of width: 60 degrees halves scaleX, 120 makes
  // it negative, which mirrors the node.
  if (node.getRotationY() != 0.f) scaleX *= std::cos(degreesToRadians(node.getRotationY()));
  float radians = -degreesToRadians(node.getRotation());
  float cr = std::cos(radians), sr = std::sin(radians);
  AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y)
                          .then(AffineTransform::scaling(scaleX, node.getScaleY()));
  if (node.getSkewX() != 0.f || node.getSkewY() != 0.f) {
    AffineTransform skew{1.f, std::tan(degreesToRadians(node.getSkewY())),
                         std::tan(degreesToRadians(node.getSkewX())), 1.f, 0.f, 0.f};
    t = t.then(skew);
  }
  t = t.then(AffineTransform{cr, sr, -sr, cr, 0.f, 0.f});
  Vec2 position = anchorPositionInParent(node);
  return t.then(AffineTransform::translation(position.x, position.y));
}

PhysicsFrame physicsFrameOf(const Node* node) {
  PhysicsFrame frame;
  for (const Node* n = node; n; n = n->getParent()) {
    frame.toScene = frame.toScene.then(physicsNodeToParent(*n));
    frame.rotation += n->getRotation();
    float scaleX = n->getScaleX();
    if (n->getRotationY() != 0.f) scaleX *= std::cos(degreesToRadians(n->getRotationY()));
    // The sign is dropped here but stays in toScene: scales of -2 and 0.5 give 1.
    frame.scaleX *= std::fabs(scaleX);
    frame.scaleY *= std::fabs(n->getScaleY());
  }
  frame.fromScene = frame.toScene.inverted();
  return frame;
}

Vec2 anchorPositionInParent(const Node& node) {
  Vec2 position = node.getPosition();
  // Position (10, 20) with anchor (5, 5) gives (15, 25).
  if (node.isIgnoreAnchorPointForPosition()) position += node.getAnchorPointInPoints();
  return position;
}

}  // namespace eng
