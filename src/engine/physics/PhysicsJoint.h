#pragma once
// A constraint between two bodies of one world. Create it once both bodies
// are in place (a distance joint keeps the distance the anchors have when it
// is created), then hand it to PhysicsWorld::addJoint. A joint leaves the
// world with either of its bodies and is then spent.
//
// Anchors are in each body's own frame: relative to its centre, turned with
// the body.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct cpConstraint;

namespace eng {

class PhysicsBody;
class PhysicsWorld;

class PhysicsJoint : public Ref {
 public:
  enum class Kind { Distance, Spring, Gear, Groove };

  // A rigid rod between the two anchors.
  static RefPtr<PhysicsJoint> createDistance(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB);
  // A damped spring whose rest length is the anchors' distance now.
  static RefPtr<PhysicsJoint> createSpring(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB,
                                           float stiffness, float damping);
  // Keeps b's anchor on the segment from grooveStart to grooveEnd of a (a
  // wheel that slides up and down on a sprung vehicle); b may turn freely.
  static RefPtr<PhysicsJoint> createGroove(PhysicsBody* a, PhysicsBody* b, Vec2 grooveStart, Vec2 grooveEnd,
                                           Vec2 anchorB);
  // Keeps b's angle x ratio at (a's angle + phase), phase in radians: b
  // turns 1 / ratio as fast as a (a ratio of 2 halves b's speed).
  static RefPtr<PhysicsJoint> createGear(PhysicsBody* a, PhysicsBody* b, float phase, float ratio);

  ~PhysicsJoint() override;

  Kind getKind() const { return _kind; }
  PhysicsBody* getBodyA() const { return _bodyA; }
  PhysicsBody* getBodyB() const { return _bodyB; }
  PhysicsWorld* getWorld() const { return _world; }

  // Whether the two bodies still collide with each other (default true).
  void setCollisionEnable(bool enabled);
  bool isCollisionEnabled() const;

  // Distance joints: the kept distance. Springs: the rest length.
  float getDistance() const;
  // Springs only.
  float getStiffness() const;
  float getDamping() const;
  // Gears only.
  float getPhase() const;
  float getRatio() const;

  void removeFromWorld();

  cpConstraint* getChipmunkConstraint() const { return _constraint; }

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  PhysicsJoint(Kind kind, PhysicsBody* a, PhysicsBody* b, cpConstraint* constraint);
  static bool checkBodies(PhysicsBody* a, PhysicsBody* b, const char* kind);
  // One of the bodies is being destroyed: the joint is spent.
  void bodyDestroyed(PhysicsBody* body);
  void releaseBodies();

  Kind _kind;
  PhysicsBody* _bodyA;
  PhysicsBody* _bodyB;
  PhysicsWorld* _world = nullptr;
  cpConstraint* _constraint;
};

}  // namespace eng
