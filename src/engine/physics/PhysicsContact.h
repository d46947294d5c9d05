#pragma once
// Two shapes that began to touch, handed to contact-begin listeners. The
// pointers are valid during the call only.

#include <functional>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace eng {

class Node;

class PhysicsContact {
 public:
  PhysicsContact(PhysicsShape* a, PhysicsShape* b) : _shapeA(a), _shapeB(b) {}

  PhysicsShape* getShapeA() const { return _shapeA; }
  PhysicsShape* getShapeB() const { return _shapeB; }
  PhysicsBody* getBodyA() const { return _shapeA->getBody(); }
  PhysicsBody* getBodyB() const { return _shapeB->getBody(); }
  Node* getNodeA() const { return getBodyA()->getNode(); }
  Node* getNodeB() const { return getBodyB()->getNode(); }

 private:
  PhysicsShape* _shapeA;
  PhysicsShape* _shapeB;
};

// Returns whether the two shapes should touch: false lets them pass
// through each other until they part.
using ContactBeginCallback = std::function<bool(PhysicsContact& contact)>;

}  // namespace eng
