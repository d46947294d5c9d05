#pragma once
// Where a node's own space lies in its scene's physics space. Physics works
// in scene coordinates without the depth zoom of the 3D projection: a layer
// that zooms by its depth position must not squeeze the bodies on it.

#include "engine/core/Geometry.h"

namespace eng {

class Node;

struct PhysicsFrame {
  AffineTransform toScene;        // node space -> scene space, no depth zoom
  AffineTransform fromScene;      // its inverse
  float rotation = 0.f;           // clockwise degrees, summed up the tree
  float scaleX = 1.f, scaleY = 1.f;  // absolute scale, multiplied up the tree

  bool sameAs(const PhysicsFrame& o) const {
    return toScene == o.toScene && rotation == o.rotation && scaleX == o.scaleX && scaleY == o.scaleY;
  }
};

// The node's own transform into its parent, as Node computes it but
// without the depth zoom.
AffineTransform physicsNodeToParent(const Node& node);

// The frame of `node`'s own space (its children live in it). A null node
// gives the scene's frame (identity).
PhysicsFrame physicsFrameOf(const Node* node);

// Where `node`'s anchor point lies in its parent's space.
Vec2 anchorPositionInParent(const Node& node);

}  // namespace eng
