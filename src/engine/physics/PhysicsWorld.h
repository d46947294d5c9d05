#pragma once
// The physics of one scene, on Chipmunk2D. Bodies join it through their
// nodes (see PhysicsBody); joints and contact listeners are added here.
//
// Stepping: with automatic stepping on (the default) the world steps once a
// frame by the frame's time while its scene runs. Games that step by hand
// switch it off and call step(). After each step every node with a dynamic
// body takes its body's position and rotation.
//
// Contact-begin listeners run inside the step. Changes they make to the
// world (bodies joining or leaving, shapes, joints, kinds and masses) are
// applied right after the step, so they are safe but take effect then.

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsFrame.h"

struct cpSpace;
struct cpShape;
struct cpBody;
struct cpConstraint;
struct cpArbiter;

namespace eng {

class Node;
class PhysicsBody;
class PhysicsJoint;
class PhysicsDebugNode;
class Scene;

class PhysicsWorld : public Ref {
 public:
  // A new scene that owns a new world (gravity (0, -980)).
  static RefPtr<Scene> createScene();
  // A world for `scene`, which takes ownership of it.
  static PhysicsWorld* createForScene(Scene* scene);

  ~PhysicsWorld() override;

  Scene* getScene() const { return _scene; }

  void setGravity(Vec2 gravity);
  Vec2 getGravity() const;

  void setAutoStep(bool autoStep);
  bool isAutoStep() const { return _autoStep; }
  // Advances the simulation by `seconds` (nothing for zero, negative or
  // non-finite times), then moves the nodes.
  void step(float seconds);
  // What the scheduler calls once a frame: steps by `dt` while automatic
  // stepping is on and the scene runs.
  void update(float dt);
  // The world's per-frame update runs after every other one.
  static constexpr int kStepPriority = INT_MAX;

  // Draws every shape as translucent triangles above the scene (off by
  // default): dynamic bodies red, static ones blue.
  void setDebugDrawEnabled(bool enabled);
  bool isDebugDrawEnabled() const { return _debugNode != nullptr; }

  const std::vector<PhysicsBody*>& getBodies() const { return _bodies; }

  // --- joints. Both bodies must be in this world; returns false (with a
  // log line) otherwise.
  bool addJoint(const RefPtr<PhysicsJoint>& joint);
  void removeJoint(PhysicsJoint* joint);
  void removeAllJoints();
  const std::vector<RefPtr<PhysicsJoint>>& getJoints() const { return _joints; }

  // --- contact listeners. `owner` is the node (usually the layer) the
  // listener belongs to: it is called only while the owner runs and is
  // removed when the owner is cleaned up. A contact is accepted only when
  // every listener called for it returns true. Returns an id.
  int addContactBeginListener(Node* owner, ContactBeginCallback callback);
  void removeContactListener(int id);
  void removeContactListeners(Node* owner);

  // Chipmunk objects are removed from their space and freed now, or right
  // after the step when the space is busy stepping.
  static void disposeShape(cpShape* shape);
  static void disposeBody(cpBody* body);
  static void disposeConstraint(cpConstraint* constraint);

  cpSpace* getChipmunkSpace() const { return _space; }

 private:
  friend class PhysicsBody;
  friend class PhysicsJoint;
  friend struct PhysicsWorldCallbacks;
  explicit PhysicsWorld(Scene* scene);

  bool isLocked() const;
  void scheduleStep();
  // Membership of bodies (called through the node hooks and PhysicsBody).
  void addBody(PhysicsBody* body);
  void removeBody(PhysicsBody* body);
  // Brings Chipmunk in line with the body now, or after the step.
  void commitBody(PhysicsBody* body);
  void reconcileBody(PhysicsBody* body);
  void reconcileJoint(PhysicsJoint* joint);
  void applyPendingChanges();

  void placeBodiesOfMovedNodes(float seconds);
  void moveNodesToBodies();
  const PhysicsFrame& parentFrameOf(const Node* node);

  bool contactBegin(cpArbiter* arbiter);
  bool dispatchContactBegin(PhysicsContact& contact);
  static void ownerCleanedUp(Node* node);

  Scene* _scene;
  cpSpace* _space = nullptr;
  bool _autoStep = true;
  PhysicsDebugNode* _debugNode = nullptr;  // a child of the scene

  std::vector<PhysicsBody*> _bodies;
  std::vector<RefPtr<PhysicsJoint>> _joints;
  // Waiting for the step to end before Chipmunk hears of them.
  std::vector<RefPtr<PhysicsBody>> _pendingBodies;
  std::vector<RefPtr<PhysicsJoint>> _pendingJoints;
  std::vector<cpShape*> _deadShapes;
  std::vector<cpConstraint*> _deadConstraints;
  std::vector<cpBody*> _deadBodies;

  struct ContactListener {
    int id;
    Node* owner;
    RefPtr<Node> ownerKeptAlive;  // empty for the world's own scene (no cycle)
    ContactBeginCallback callback;
  };
  std::vector<ContactListener> _contactListeners;
  int _nextListenerId = 1;

  // Parent frames of this step, looked up once per parent.
  struct FrameEntry {
    const Node* parent;
    PhysicsFrame frame;
  };
  std::vector<FrameEntry> _frames;
  std::unordered_map<const Node*, size_t> _frameIndex;
  size_t _lastFrame = 0;
};

}  // namespace eng
