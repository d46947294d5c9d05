/*
 * Wraps Chipmunk constraints between two bodies in ref-counted joints. Each factory checks its
 * input, logs and returns null if it is unusable, and otherwise passes a new constraint to the
 * constructor, which enters the joint in both bodies' lists. A joint ends through its destructor
 * or earlier through bodyDestroyed; both unlink the bodies and dispose of the constraint. After
 * bodyDestroyed the pointers are null, so the getters fall back to defaults and the destructor
 * finds nothing left to release.
 */
#include "engine/physics/PhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

bool PhysicsJoint::checkBodies(PhysicsBody* a, PhysicsBody* b, const char* kind) {
  // Every factory calls this first, because the code after it dereferences both bodies.
  if (!a || !b || a == b) {
    log("physics: a %s joint needs two different bodies; not created", kind);
    return false;
  }
  return true;
}

RefPtr<PhysicsJoint> PhysicsJoint::createDistance(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB) {
  if (!checkBodies(a, b, "distance")) return nullptr;
  if (!finite(anchorA) || !finite(anchorB)) {
    log("physics: a distance joint's anchors are not finite numbers; not created");
    return nullptr;
  }
  // Chipmunk measures the rod's length itself in this call, from where the bodies are now.
  cpConstraint* c = cpPinJointNew(a->getChipmunkBody(), b->getChipmunkBody(), toCp(anchorA), toCp(anchorB));
  return RefPtr<PhysicsJoint>(new PhysicsJoint(Kind::Distance, a, b, c));
}

RefPtr<PhysicsJoint> PhysicsJoint::createSpring(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB,
                                                float stiffness, float damping) {
  if (!checkBodies(a, b, "spring")) return nullptr;
  if (!finite(anchorA) || !finite(anchorB) || !std::isfinite(stiffness) || !std::isfinite(damping)) {
    log("physics: a spring's anchors, stiffness or damping are not finite numbers; not created");
    return nullptr;
  }
  cpBody* ca = a->getChipmunkBody();
  cpBody* cb = b->getChipmunkBody();
  // The anchors go through each body's current position and angle before measuring: centre anchors
  // on bodies at (0, 0) and (30, 40) give a rest length of 50. Moving a body afterwards stretches
  // or squeezes the spring.
  cpFloat rest = cpvdist(cpBodyLocalToWorld(ca, toCp(anchorA)), cpBodyLocalToWorld(cb, toCp(anchorB)));
  cpConstraint* c = cpDampedSpringNew(ca, cb, toCp(anchorA), toCp(anchorB), rest, stiffness, damping);
  return RefPtr<PhysicsJoint>(new PhysicsJoint(Kind::Spring, a, b, c));
}

RefPtr<PhysicsJoint> PhysicsJoint::createGroove(PhysicsBody* a, PhysicsBody* b, Vec2 grooveStart, Vec2 grooveEnd,
                                                Vec2 anchorB) {
  if (!checkBodies(a, b, "groove")) return nullptr;
  if (!finite(grooveStart) || !finite(grooveEnd) || !finite(anchorB)) {
    log("physics: a groove's points are not finite numbers; not created");
    return nullptr;
  }
  cpConstraint* c = cpGrooveJointNew(a->getChipmunkBody(), b->getChipmunkBody(), toCp(grooveStart), toCp(grooveEnd),
                                     toCp(anchorB));
  return RefPtr<PhysicsJoint>(new PhysicsJoint(Kind::Groove, a, b, c));
}

RefPtr<PhysicsJoint> PhysicsJoint::createGear(PhysicsBody* a, PhysicsBody* b, float phase, float ratio) {
  if (!checkBodies(a, b, "gear")) return nullptr;
  // Zero is refused because Chipmunk divides by the ratio. With phase 0 and ratio 2, a at 1 radian
  // holds b at 0.5.
  if (!std::isfinite(phase) || !std::isfinite(ratio) || ratio == 0.f) {
    log("physics: a gear needs a finite phase and a non-zero ratio (got %g, %g); not created", phase, ratio);
    return nullptr;
  }
  cpConstraint* c = cpGearJointNew(a->getChipmunkBody(), b->getChipmunkBody(), phase, ratio);
  return RefPtr<PhysicsJoint>(new PhysicsJoint(Kind::Gear, a, b, c));
}

// Takes over the constraint and stores plain pointers both ways, so the bodies do not keep the
// joint alive; releaseBodies must take it out of their lists before it goes.
PhysicsJoint::PhysicsJoint(Kind kind, PhysicsBody* a, PhysicsBody* b, cpConstraint* constraint)
    : _kind(kind), _bodyA(a), _bodyB(b), _constraint(constraint) {
  cpConstraintSetUserData(_constraint, this);
  a->_joints.push_back(this);
  b->_joints.push_back(this);
}

PhysicsJoint::~PhysicsJoint() {
  releaseBodies();
  if (_constraint) {
    cpConstraintSetUserData(_constraint, nullptr);
    PhysicsWorld::disposeConstraint(_constraint);
  }
}

// Safe to call twice, since the body pointers are null after the first pass. It shrinks each
// body's _joints, so a loop over that list must not hold iterators across this call.
void PhysicsJoint::releaseBodies() {
  for (PhysicsBody* body : {_bodyA, _bodyB}) {
    if (!body) continue;
    auto& list = body->_joints;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  _bodyA = _bodyB = nullptr;
}

void PhysicsJoint::bodyDestroyed(PhysicsBody*) {
  // Holds a reference to the end of the function, so that leaving the world cannot delete the
  // joint while its members are still in use.
  RefPtr<PhysicsJoint> keepAlive = this;
  if (_world) _world->removeJoint(this);
  releaseBodies();
  // The Chipmunk bodies go with their owners; the constraint must go first.
  if (_constraint) {
    cpConstraintSetUserData(_constraint, nullptr);
    PhysicsWorld::disposeConstraint(_constraint);
    // Null marks the joint as spent and keeps the destructor, which may run as keepAlive goes out
    // of scope, from disposing of the constraint again.
    _constraint = nullptr;
  }
}

void PhysicsJoint::setCollisionEnable(bool enabled) {
  if (_constraint) cpConstraintSetCollideBodies(_constraint, enabled);
}

bool PhysicsJoint::isCollisionEnabled() const {
  // A spent joint reports the default, true.
  return _constraint ? cpConstraintGetCollideBodies(_constraint) : true;
}

float PhysicsJoint::getDistance() const {
  if (!_constraint) return 0.f;
  // The kind is tested first because Chipmunk's getters abort on a constraint of another type.
  if (_kind == Kind::Distance) return static_cast<float>(cpPinJointGetDist(_constraint));
  if (_kind == Kind::Spring) return static_cast<float>(cpDampedSpringGetRestLength(_constraint));
  return 0.f;
}

float PhysicsJoint::getStiffness() const {
  return _constraint && _kind == Kind::Spring ? static_cast<float>(cpDampedSpringGetStiffness(_constraint)) : 0.f;
}

float PhysicsJoint::getDamping() const {
  return _constraint && _kind == Kind::Spring ? static_cast<float>(cpDampedSpringGetDamping(_constraint)) : 0.f;
}

float PhysicsJoint::getPhase() const {
  return _constraint && _kind == Kind::Gear ? static_cast<float>(cpGearJointGetPhase(_constraint)) : 0.f;
}

float PhysicsJoint::getRatio() const {
  return _constraint && _kind == Kind::Gear ? static_cast<float>(cpGearJointGetRatio(_constraint)) : 0.f;
}

void PhysicsJoint::removeFromWorld() {
  if (_world) _world->removeJoint(this);
}

}  // namespace eng
