/*
 * Runs a Chipmunk space for a scene and keeps nodes and bodies in step with each other. Each step
 * places bodies whose nodes' ancestors moved, advances the space, applies queued changes and then
 * moves the nodes of dynamic bodies. Chipmunk allows no adding or removing while it steps, so the
 * _world pointers of bodies and joints state what is wanted at once, and the reconcile methods
 * bring the space into line as soon as it is unlocked. Chipmunk objects whose owners die during a
 * step wait in the dead lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/detail/PhysicsDebugNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {

// Debian's Chipmunk prints a banner on standard output when it makes its
// first space; standard output belongs to the program, so that one call
// writes into /dev/null.
cpSpace* newSpaceQuietly() {
  static bool bannerShown = false;
  if (bannerShown) return cpSpaceNew();
  bannerShown = true;
  // Flushed before the switch so that the program's own buffered text still reaches the real
  // output, and again after cpSpaceNew so that the banner goes to the sink before the output is
  // restored.
  std::fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int sink = open("/dev/null", O_WRONLY);
  if (saved >= 0 && sink >= 0) dup2(sink, STDOUT_FILENO);
  cpSpace* space = cpSpaceNew();
  std::fflush(stdout);
  if (saved >= 0) {
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  if (sink >= 0) close(sink);
  return space;
}

// Lets the static ownerCleanedUp hook, which is given only a node, reach the worlds that exist.
std::vector<PhysicsWorld*>& liveWorlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// Relies on the constructor having stored the world as the space's user data; the static dispose
// methods find the right queue this way.
PhysicsWorld* worldOfSpace(cpSpace* space) { return static_cast<PhysicsWorld*>(cpSpaceGetUserData(space)); }

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Bridges Chipmunk's plain function pointer to the member function; the world arrives as the
// handler's user data.
struct PhysicsWorldCallbacks {
  static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer world) {
    return static_cast<PhysicsWorld*>(world)->contactBegin(arbiter);
  }
};

// --- creation

RefPtr<Scene> PhysicsWorld::createScene() {
  RefPtr<Scene> scene = Scene::create();
  createForScene(scene);
  return scene;
}

PhysicsWorld* PhysicsWorld::createForScene(Scene* scene) {
  auto* world = new PhysicsWorld(scene);
  scene->setPhysicsWorld(world, world);
  return world;
}

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene) {
  // The hook is shared by all worlds, so setting it again for a second world changes nothing.
  Node::physicsCleanupHook = &PhysicsWorld::ownerCleanedUp;
  _space = newSpaceQuietly();
  cpSpaceSetUserData(_space, this);
  cpSpaceSetGravity(_space, cpv(0.0, -980.0));
  // The shapes get no collision type of their own, so the default handler sees their pairs.
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
  handler->beginFunc = &PhysicsWorldCallbacks::begin;
  handler->userData = this;
  liveWorlds().push_back(this);
  scheduleStep();
}

void PhysicsWorld::scheduleStep() {
  // After the game's own updates and actions, so that the frame's moves
  // are in before the bodies advance.
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  if (!scheduler->isUpdateScheduled(this))
    scheduler->scheduleUpdate(this, kStepPriority, false, [this](float dt) { update(dt); });
}

PhysicsWorld::~PhysicsWorld() {
  // The scheduled callback holds a bare this pointer, so it must go before the world does.
  Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  eraseValue(liveWorlds(), this);
  if (_debugNode) _debugNode->forgetWorld();
  _contactListeners.clear();
  for (auto& joint : _joints) {
    // Clearing _world first is what makes the reconcile call take the object out of the space.
    // Joints go before bodies because constraints point at bodies.
    joint->_world = nullptr;
    reconcileJoint(joint);
  }
  for (PhysicsBody* body : _bodies) {
    body->_world = nullptr;
    reconcileBody(body);
  }
  _bodies.clear();
  _joints.clear();
  _pendingJoints.clear();
  _pendingBodies.clear();
  // Frees what still waits in the dead lists. This has to precede cpSpaceFree, since disposal asks
  // each object for its space and removes it from there.
  applyPendingChanges();
  cpSpaceFree(_space);
}

// --- settings

void PhysicsWorld::setGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    log("physics: gravity must be finite (got %g, %g); unchanged", gravity.x, gravity.y);
    return;
  }
  cpSpaceSetGravity(_space, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const {
  cpVect g = cpSpaceGetGravity(_space);
  return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::setAutoStep(bool autoStep) { _autoStep = autoStep; }

void PhysicsWorld::update(float dt) {
  // With auto step off, the world advances only when step is called directly.
  if (_autoStep && _scene->isRunning()) step(dt);
}

void PhysicsWorld::setDebugDrawEnabled(bool enabled) {
  if (enabled == isDebugDrawEnabled()) return;
  if (enabled) {
    RefPtr<PhysicsDebugNode> node = makeRef<PhysicsDebugNode>(this);
    _debugNode = node;
    // The highest local order draws the debug node above the scene's other children.
    _scene->addChild(node, INT_MAX);
  } else {
    // Cut off first, because someone else may still hold the node after it leaves the scene.
    _debugNode->forgetWorld();
    _debugNode->removeFromParent();
    _debugNode = nullptr;
  }
}

// --- stepping

bool PhysicsWorld::isLocked() const { return cpSpaceIsLocked(_space); }

// Advances by the full time in a single Chipmunk step, without dividing it. Zero, negative and
// non-finite times do nothing, and neither does a call from a contact listener, when the space is
// locked.
void PhysicsWorld::step(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds) || isLocked()) return;
  RefPtr<PhysicsWorld> keepAlive = this;  // a listener may end the scene
  placeBodiesOfMovedNodes(seconds);
  cpSpaceStep(_space, seconds);
  // The space is unlocked again here, so changes that listeners asked for can take effect.
  applyPendingChanges();
  moveNodesToBodies();
}

// Computes each parent's frame once per pass, as many bodies tend to share a parent. _lastFrame is
// a shortcut for neighbours in the list; it is not reset when the frames are cleared, which is why
// both its range and its parent are checked. Use the returned reference before the next call,
// since adding a frame may move the stored ones.
const PhysicsFrame& PhysicsWorld::parentFrameOf(const Node* parent) {
  if (_lastFrame < _frames.size() && _frames[_lastFrame].parent == parent) return _frames[_lastFrame].frame;
  auto found = _frameIndex.find(parent);
  if (found != _frameIndex.end()) {
    _lastFrame = found->second;
  } else {
    _lastFrame = _frames.size();
    _frames.push_back({parent, physicsFrameOf(parent)});
    _frameIndex.emplace(parent, _lastFrame);
  }
  return _frames[_lastFrame].frame;
}

void PhysicsWorld::placeBodiesOfMovedNodes(float seconds) {
  // Nodes moved by code already placed their bodies; this catches nodes
  // whose ancestors moved (a camera layer that follows the player).
  _frames.clear();
  _frameIndex.clear();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    PhysicsBody* body = _bodies[i];
    if (!body->_node) continue;
    const PhysicsFrame& frame = parentFrameOf(body->_node->getParent());
    // A kinematic body is driven on every step and needs the step's length. Other bodies are
    // placed again only if their parent's frame differs from the one they were last placed with.
    if (body->_kinematic) body->driveKinematic(frame, seconds);
    else if (!frame.sameAs(body->_parentFrame)) body->placeFromNode(frame);
  }
}

void PhysicsWorld::moveNodesToBodies() {
  // Frames from before the step may be out of date, since listeners can move nodes.
  _frames.clear();
  _frameIndex.clear();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    PhysicsBody* body = _bodies[i];
    // Static and kinematic bodies follow their nodes, so they are not written back.
    if (!body->_node || !body->_dynamic) continue;
    body->moveNodeToBody(parentFrameOf(body->_node->getParent()));
  }
}

// --- bodies and joints

void PhysicsWorld::addBody(PhysicsBody* body) {
  if (body->_world == this) return;
  assert(!body->_world && "a body can be in one world only");
  body->_world = this;
  _bodies.push_back(body);
  scheduleStep();  // again if a director reset emptied the scheduler
  // Placed before it is committed, so that the body enters the space at its node's position.
  if (body->_node) body->placeFromNode();
  commitBody(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  if (body->_world != this) return;
  // Works on a copy because letting go of a joint may change the body's own list. The joints must
  // leave first, as a constraint may not stay in the space without its bodies.
  std::vector<PhysicsJoint*> joints = body->_joints;
  for (PhysicsJoint* joint : joints)
    if (joint->_world == this) removeJoint(joint);
  // Takes effect at once even during a step: contactBegin turns away shapes whose body is no
  // longer in this world.
  body->_world = nullptr;
  eraseValue(_bodies, body);
  // A body being destroyed cannot be kept for later: the disposal of its
  // Chipmunk objects waits for the step instead.
  if (body->_destroying) {
    if (!isLocked()) reconcileBody(body);
  } else {
    commitBody(body);
  }
}

// The queue holds a reference, so the body lives until the step ends. A body may be queued twice;
// reconcileBody acts on its state at that time, so if it was removed and added again in one step
// it simply stays.
void PhysicsWorld::commitBody(PhysicsBody* body) {
  if (isLocked()) _pendingBodies.emplace_back(body);
  else reconcileBody(body);
}

// Compares where the body should be with where Chipmunk has it, and does only what is lacking.
// Calling it again is harmless, and shapes are checked one by one, so a shape added to a body
// already in the space is picked up too.
void PhysicsWorld::reconcileBody(PhysicsBody* body) {
  cpBody* cp = body->_body;
  cpSpace* current = cpBodyGetSpace(cp);
  if (body->_world == this) {
    body->applyMassAndKind();
    if (!current) cpSpaceAddBody(_space, cp);
    for (auto& shape : body->_shapes)
      if (!cpShapeGetSpace(shape->getChipmunkShape())) cpSpaceAddShape(_space, shape->getChipmunkShape());
    // Chipmunk does not refresh the index of static shapes while stepping, so a moved one would
    // still be found at its old place.
    if (!body->_dynamic) cpSpaceReindexShapesForBody(_space, cp);
  } else if (current == _space) {
    for (auto& shape : body->_shapes)
      if (cpShapeGetSpace(shape->getChipmunkShape()) == _space) cpSpaceRemoveShape(_space, shape->getChipmunkShape());
    // The body goes last, after the shapes attached to it.
    cpSpaceRemoveBody(_space, cp);
  }
}

bool PhysicsWorld::addJoint(const RefPtr<PhysicsJoint>& joint) {
  if (!joint || !joint->_constraint) {
    log("physics: addJoint got no joint or a spent one; ignored");
    return false;
  }
  if (joint->_world == this) return true;
  // Both bodies must have been added to this world first. During a step that is enough even if
  // they are still queued, because _world is already set.
  if (joint->_world || joint->_bodyA->_world != this || joint->_bodyB->_world != this) {
    log("physics: a joint needs both its bodies in this world; not added");
    return false;
  }
  joint->_world = this;
  _joints.emplace_back(joint);
  if (isLocked()) _pendingJoints.emplace_back(joint);
  else reconcileJoint(joint);
  return true;
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint) {
  if (!joint || joint->_world != this) return;
  // The entry in _joints may be the last reference, and the joint is still needed after it is
  // erased.
  RefPtr<PhysicsJoint> keepAlive = joint;
  joint->_world = nullptr;
  eraseValue(_joints, RefPtr<PhysicsJoint>(joint));
  if (isLocked()) _pendingJoints.push_back(keepAlive);
  else reconcileJoint(joint);
}

void PhysicsWorld::removeAllJoints() {
  // A copy, because removeJoint erases from _joints.
  std::vector<RefPtr<PhysicsJoint>> joints = _joints;
  for (auto& joint : joints) removeJoint(joint);
}

// The counterpart of reconcileBody for joints. A joint without a constraint has nothing in the
// space and is skipped.
void PhysicsWorld::reconcileJoint(PhysicsJoint* joint) {
  cpConstraint* c = joint->_constraint;
  if (!c) return;
  cpSpace* current = cpConstraintGetSpace(c);
  if (joint->_world == this) {
    if (!current) cpSpaceAddConstraint(_space, c);
  } else if (current == _space) {
    cpSpaceRemoveConstraint(_space, c);
  }
}

void PhysicsWorld::applyPendingChanges() {
  // Dead constraints and shapes first: the bodies they refer to may go below.
  for (cpConstraint* c : std::exchange(_deadConstraints, {})) disposeConstraint(c);
  for (cpShape* s : std::exchange(_deadShapes, {})) disposeShape(s);
  // Each queue is emptied into a local list before it is walked, so anything queued meanwhile
  // lands in a fresh one. The joints are walked twice: leaving ones before the bodies change,
  // arriving ones after. A body and a joint to it, both added by one listener, thus enter in the
  // order Chipmunk needs.
  std::vector<RefPtr<PhysicsJoint>> joints = std::exchange(_pendingJoints, {});
  for (auto& joint : joints)
    if (joint->_world != this) reconcileJoint(joint);
  std::vector<RefPtr<PhysicsBody>> bodies = std::exchange(_pendingBodies, {});
  for (auto& body : bodies) reconcileBody(body);
  for (auto& joint : joints)
    if (joint->_world == this) reconcileJoint(joint);
  // Last, when the shapes and constraints that referred to these bodies are gone.
  for (cpBody* b : std::exchange(_deadBodies, {})) disposeBody(b);
}

// Takes over the shape and frees it, at once or after the step. If its space is locked, it goes to
// the list of the world that owns the space, and applyPendingChanges calls this again later. A
// shape in no space is just freed.
void PhysicsWorld::disposeShape(cpShape* shape) {
  cpSpace* space = cpShapeGetSpace(shape);
  if (space && cpSpaceIsLocked(space)) {
    worldOfSpace(space)->_deadShapes.push_back(shape);
    return;
  }
  if (space) cpSpaceRemoveShape(space, shape);
  cpShapeFree(shape);
}

// Follows the same path as disposeShape. Shapes and constraints of the body must be disposed of
// before it.
void PhysicsWorld::disposeBody(cpBody* body) {
  cpSpace* space = cpBodyGetSpace(body);
  if (space && cpSpaceIsLocked(space)) {
    worldOfSpace(space)->_deadBodies.push_back(body);
    return;
  }
  if (space) cpSpaceRemoveBody(space, body);
  cpBodyFree(body);
}

// As disposeShape, for the constraint of a joint.
void PhysicsWorld::disposeConstraint(cpConstraint* constraint) {
  cpSpace* space = cpConstraintGetSpace(constraint);
  if (space && cpSpaceIsLocked(space)) {
    worldOfSpace(space)->_deadConstraints.push_back(constraint);
    return;
  }
  if (space) cpSpaceRemoveConstraint(space, constraint);
  cpConstraintFree(constraint);
}

// --- contacts

int PhysicsWorld::addContactBeginListener(Node* owner, ContactBeginCallback callback) {
  assert(callback && "a contact listener needs a callback");
  int id = _nextListenerId++;
  // The owner is kept alive while it listens. The scene is the exception: it holds this world, so
  // a reference back would keep both alive for good.
  RefPtr<Node> kept = owner == _scene ? nullptr : owner;
  _contactListeners.push_back({id, owner, kept, std::move(callback)});
  return id;
}

void PhysicsWorld::removeContactListener(int id) {
  auto& list = _contactListeners;
  list.erase(std::remove_if(list.begin(), list.end(), [id](const ContactListener& l) { return l.id == id; }),
             list.end());
}

// Passing null removes the listeners that were added without an owner.
void PhysicsWorld::removeContactListeners(Node* owner) {
  auto& list = _contactListeners;
  list.erase(std::remove_if(list.begin(), list.end(), [owner](const ContactListener& l) { return l.owner == owner; }),
             list.end());
}

// Also lets go of the references that the listeners hold on the node.
void PhysicsWorld::ownerCleanedUp(Node* node) {
  for (PhysicsWorld* world : liveWorlds())
    if (!world->_contactListeners.empty()) world->removeContactListeners(node);
}

// Called when two shapes begin to touch; a false result makes Chipmunk ignore the pair until they
// separate. Reporting does not depend on colliding: if only the contact-test masks match,
// listeners are told and the shapes still pass through each other. A listener can refuse a
// collision but cannot force one.
bool PhysicsWorld::contactBegin(cpArbiter* arbiter) {
  cpShape* a;
  cpShape* b;
  cpArbiterGetShapes(arbiter, &a, &b);
  // The user data is null once ~PhysicsShape has run during this step.
  auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
  auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
  // Shapes whose owners went away or left during this step take no part.
  if (!shapeA || !shapeB || shapeA->getBody()->_world != this || shapeB->getBody()->_world != this) return cpFalse;
  bool collide = shapeA->collidesWith(*shapeB);
  if (shapeA->reportsContactWith(*shapeB)) {
    PhysicsContact contact(shapeA, shapeB);
    if (!dispatchContactBegin(contact)) return cpFalse;
  }
  return collide;
}

bool PhysicsWorld::dispatchContactBegin(PhysicsContact& contact) {
  // Listeners may add or remove listeners: walk a list of ids.
  std::vector<int> ids;
  for (const auto& listener : _contactListeners) ids.push_back(listener.id);
  bool accepted = true;
  for (int id : ids) {
    auto it = std::find_if(_contactListeners.begin(), _contactListeners.end(),
                           [id](const ContactListener& l) { return l.id == id; });
    // Removed by an earlier listener during this same contact. One added meanwhile has no id in
    // the list and hears only of later contacts.
    if (it == _contactListeners.end()) continue;
    // A listener without an owner is always asked; one with an owner only while that node is
    // running.
    if (it->owner && !it->owner->isRunning()) continue;
    // Copied because the callback may remove its own listener, which would destroy the function
    // while it runs.
    ContactBeginCallback callback = it->callback;
    // A refusal does not end the loop, so the remaining listeners still hear of the contact.
    if (!callback(contact)) accepted = false;
  }
  return accepted;
}

}  // namespace eng
