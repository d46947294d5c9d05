#pragma once
// A rigid body attached to a node. The body joins the physics world of the
// node's scene when the node enters it and leaves when the node exits, is
// given another body, or removeFromWorld() is called.
//
// Node and body stay in step: after each world step the node takes the
// body's position and rotation; moving, turning or scaling the node (or one
// of its ancestors) by code or by an action moves the body to match.
//
// Units: positions in scene design units, y up; velocities in units per
// second; angular velocity in radians per second, counter-clockwise
// positive (the node's rotation is clockwise degrees). The body's centre is
// its node's anchor point. The body's own frame (shapes, joint anchors) is
// turned by the rotation offset against the node: the node shows the body's
// rotation minus the offset.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsFrame.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace eng {

class Node;
class PhysicsJoint;
class PhysicsWorld;

class PhysicsBody : public Ref {
 public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // An empty dynamic body; add shapes with the add* calls.
  static RefPtr<PhysicsBody> create();
  // One box of `size` centred at `offset`.
  static RefPtr<PhysicsBody> createBox(Size size, const PhysicsMaterial& material = {}, Vec2 offset = {});
  static RefPtr<PhysicsBody> createCircle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
  // A convex polygon (points in any order; the convex hull is used).
  static RefPtr<PhysicsBody> createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                           Vec2 offset = {});
  // The outline of a box as four segments `borderWidth` thick; static.
  static RefPtr<PhysicsBody> createEdgeBox(Size size, const PhysicsMaterial& material = {}, float borderWidth = 1.f,
                                           Vec2 offset = {});

  ~PhysicsBody() override;

  // --- shapes. Each returns the new shape, or nullptr (with a log line)
  // for geometry that cannot be simulated (fewer than three distinct
  // points, a zero or non-finite size).
  PhysicsShape* addBox(Size size, const PhysicsMaterial& material = {}, Vec2 offset = {});
  PhysicsShape* addCircle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
  PhysicsShape* addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {}, Vec2 offset = {});
  // Four segment shapes; returns the first.
  PhysicsShape* addEdgeBox(Size size, const PhysicsMaterial& material = {}, float borderWidth = 1.f, Vec2 offset = {});
  void removeAllShapes();
  const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return _shapes; }

  // --- identity
  Node* getNode() const { return _node; }
  PhysicsWorld* getWorld() const { return _world; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }

  // --- shape properties for every shape (also the default for shapes
  // added later). Reading gives the value last set on the body.
  void setGroup(int group);
  int getGroup() const { return _group; }
  void setCategoryBitmask(uint32_t bits);
  void setCollisionBitmask(uint32_t bits);
  void setContactTestBitmask(uint32_t bits);
  uint32_t getCategoryBitmask() const { return _category; }
  uint32_t getCollisionBitmask() const { return _collision; }
  uint32_t getContactTestBitmask() const { return _contactTest; }

  // --- mass. Without an explicit value the mass is the sum of density x
  // area of the shapes (1 when that is zero) and the moment follows from
  // the shapes. An explicit mass replaces the computed one and scales the
  // computed moment with it; an explicit moment replaces that too.
  void setMass(float mass);
  float getMass() const { return _mass; }
  void setMoment(float moment);
  float getMoment() const { return _moment; }

  // --- kind and switches
  // A body that is not dynamic is static: it never moves by itself, only
  // when its node is moved, and then it jumps there (what stands on it is
  // left behind). setDynamic also ends the kinematic kind.
  void setDynamic(bool dynamic);
  bool isDynamic() const { return _dynamic; }
  // A kinematic body follows its node like a static one, but through a
  // velocity: at each step it moves to where its node has gone since the
  // last step, so what stands on it is carried along (a moving platform).
  // It is not dynamic; forces and collisions do not move it.
  void setKinematic(bool kinematic);
  bool isKinematic() const { return _kinematic; }
  // Without rotation nothing can turn the body (its moment is infinite), but
  // an angular velocity set on it stays: it then drives what is geared to it.
  void setRotationEnable(bool enabled);
  bool isRotationEnabled() const { return _rotationEnabled; }
  void setGravityEnable(bool enabled);
  bool isGravityEnabled() const { return _gravityEnabled; }

  // Damping in 1/s: each step the velocity is divided by (1 + dt x damping).
  // Zero switches it off.
  void setLinearDamping(float damping);
  float getLinearDamping() const { return _linearDamping; }
  void setAngularDamping(float damping);
  float getAngularDamping() const { return _angularDamping; }
  // Speed limits; kNoLimit (the default) leaves the speed free.
  void setVelocityLimit(float limit);
  float getVelocityLimit() const { return _velocityLimit; }
  void setAngularVelocityLimit(float limit);
  float getAngularVelocityLimit() const { return _angularVelocityLimit; }

  // --- motion
  void setVelocity(Vec2 velocity);
  Vec2 getVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  float getAngularVelocity() const;
  // A force at the centre, in scene directions whatever the body's turn,
  // that acts during the next step only.
  void applyForce(Vec2 force);
  // An impulse at the centre, in scene directions, that changes the
  // velocity at once.
  void applyImpulse(Vec2 impulse);
  // Scene-space position of the centre and the rotation the node shows.
  Vec2 getPosition() const;
  float getRotation() const;

  void setRotationOffset(float degrees);
  float getRotationOffset() const { return _rotationOffset; }

  // Takes the body out of its world; the node stays where the body was and
  // no longer follows physics. The body stays on the node. Its joints go
  // with it.
  void removeFromWorld();

  const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
  cpBody* getChipmunkBody() const { return _body; }

 private:
  friend class Node;
  friend class PhysicsShape;
  friend class PhysicsJoint;
  friend class PhysicsWorld;
  PhysicsBody();

  PhysicsShape* addShape(PhysicsShape::Kind kind, std::vector<Vec2> points, Vec2 center, float radius,
                         const PhysicsMaterial& material);
  // Node side
  void attachToNode(Node* node);
  void detachFromNode();
  // Puts the body where its node is, given the frame of the node's parent.
  void placeFromNode(const PhysicsFrame& parentFrame);
  void placeFromNode();
  // Moves the node to where the body is.
  void moveNodeToBody(const PhysicsFrame& parentFrame);
  // Kinematic bodies, before a step of `seconds`: carried along with a
  // parent frame that moved, then given the velocity that brings them to
  // their node by the end of the step.
  void driveKinematic(const PhysicsFrame& parentFrame, float seconds);
  // Shapes follow a changed scale; true when they did.
  bool applyNodeScale(const PhysicsFrame& parentFrame);
  // Mass, moment and kind into Chipmunk (outside a step only).
  void applyMassAndKind();
  // Recomputes mass and moment after shapes, densities or scale changed.
  void shapesChanged();
  void updateVelocityFunction();
  // Outside a step: Chipmunk gets the change now; inside one: after it.
  void commitToSpace();

  // Node hooks (installed on first use).
  static void installNodeHooks();
  static void nodeEntered(Node* node);
  static void nodeExited(Node* node);
  static void nodeTransformed(Node* node);
  friend struct PhysicsBodyVelocity;

  cpBody* _body = nullptr;
  Node* _node = nullptr;
  PhysicsWorld* _world = nullptr;
  bool _leftWorld = false;  // removeFromWorld() was called: do not rejoin on enter
  bool _destroying = false;
  std::vector<std::unique_ptr<PhysicsShape>> _shapes;
  std::vector<PhysicsJoint*> _joints;

  int _tag = 0;
  std::string _name;
  int _group = 0;
  uint32_t _category = PhysicsShape::kAllBits;
  uint32_t _collision = PhysicsShape::kAllBits;
  uint32_t _contactTest = 0;

  bool _dynamic = true;
  bool _kinematic = false;
  bool _rotationEnabled = true;
  bool _gravityEnabled = true;
  bool _massSet = false, _momentSet = false;
  float _mass = 1.f, _moment = 1.f;
  float _linearDamping = 0.f, _angularDamping = 0.f;
  float _velocityLimit = kNoLimit, _angularVelocityLimit = kNoLimit;
  float _rotationOffset = 0.f;

  // The parent frame at the last exchange with the node, to notice
  // ancestors that moved.
  PhysicsFrame _parentFrame;
  float _scaleX = 1.f, _scaleY = 1.f;
  // Kinematic bodies: the node's place in its parent at the last step.
  Vec2 _kinematicLocal;
  float _kinematicRotation = 0.f;
};

}  // namespace eng
