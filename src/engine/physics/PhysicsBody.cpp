/*
 * Ties a Chipmunk body to a scene node: it builds the collision shapes, derives mass and moment
 * from them, and keeps the two poses in step. A node change reaches the body through the node
 * hooks and placeFromNode, while moveNodeToBody carries a simulated pose back under a flag that
 * stops the echo. Kinematic bodies in a world are the exception, since driveKinematic gives them a
 * velocity towards their node. Changes to shapes, mass or kind end in commitToSpace, which goes
 * through the world when there is one. Node rotation is in clockwise degrees and Chipmunk's in
 * counter-clockwise radians, so signs flip at that border.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Set while the world writes body poses into nodes, so that the node's
// change notification does not push the same pose back.
bool g_movingNodesToBodies = false;

// NaN fails every ordered comparison, so a test like radius <= 0 alone would let it through. The
// range checks below therefore ask this first.
bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finiteSize(Size s) { return std::isfinite(s.width) && std::isfinite(s.height); }

// Null both for a node outside any scene and for a scene without a physics world; nodeEntered
// treats the two alike.
PhysicsWorld* worldOfScene(Node* node) {
  Scene* scene = node->getScene();
  return scene ? scene->getPhysicsWorld() : nullptr;
}

}  // namespace

// Chipmunk's velocity step with this body's gravity switch, damping and
// speed limits.
struct PhysicsBodyVelocity {
  static void update(cpBody* cp, cpVect gravity, cpFloat damping, cpFloat dt) {
    auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(cp));
    if (cpBodyGetType(cp) != CP_BODY_TYPE_DYNAMIC) return;  // kinematic: its node sets the velocity
    if (!body) {
      cpBodyUpdateVelocity(cp, gravity, damping, dt);
      return;
    }
    // Chipmunk's own step runs first, so gravity, forces and the space's damping are in the
    // velocity before this body's damping is applied. The limits come last and therefore hold for
    // the final result.
    cpBodyUpdateVelocity(cp, body->_gravityEnabled ? gravity : cpvzero, damping, dt);
    cpVect v = cpBodyGetVelocity(cp);
    cpFloat w = cpBodyGetAngularVelocity(cp);
    // Dividing by 1 + dt * damping slows the body without ever reversing it, however long the
    // step: damping 2 over 0.5 s halves the velocity.
    if (body->_linearDamping != 0.f) v = cpvmult(v, 1.0 / (1.0 + dt * body->_linearDamping));
    if (body->_angularDamping != 0.f) w /= 1.0 + dt * body->_angularDamping;
    if (body->_velocityLimit != PhysicsBody::kNoLimit) v = cpvclamp(v, body->_velocityLimit);
    if (body->_angularVelocityLimit != PhysicsBody::kNoLimit) {
      cpFloat limit = body->_angularVelocityLimit;
      w = cpfclamp(w, -limit, limit);
    }
    cpBodySetVelocity(cp, v);
    cpBodySetAngularVelocity(cp, w);
  }
};

// --- creation

PhysicsBody::PhysicsBody() {
  // Mass and moment of 1 are placeholders; adding the first shape replaces them through
  // shapesChanged.
  _body = cpBodyNew(1.0, 1.0);
  // The velocity callback gets only the cpBody and finds this object again through the user data.
  cpBodySetUserData(_body, this);
}

RefPtr<PhysicsBody> PhysicsBody::create() { return RefPtr<PhysicsBody>(new PhysicsBody()); }

// A refused size still returns a body, just one without a shape; the same holds for the other
// factories with a shape.
RefPtr<PhysicsBody> PhysicsBody::createBox(Size size, const PhysicsMaterial& material, Vec2 offset) {
  RefPtr<PhysicsBody> body = create();
  body->addBox(size, material, offset);
  return body;
}

RefPtr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
  RefPtr<PhysicsBody> body = create();
  body->addCircle(radius, material, offset);
  return body;
}

RefPtr<PhysicsBody> PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                               Vec2 offset) {
  RefPtr<PhysicsBody> body = create();
  body->addPolygon(points, material, offset);
  return body;
}

RefPtr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth,
                                               Vec2 offset) {
  RefPtr<PhysicsBody> body = create();
  body->addEdgeBox(size, material, borderWidth, offset);
  // Neither dynamic nor kinematic means static, so the frame stays where its node puts it.
  body->setDynamic(false);
  return body;
}

PhysicsBody::~PhysicsBody() {
  _destroying = true;
  // The order matters: the body leaves its world first, then the joints let go of it, then the
  // shapes that hang on the cpBody go, and the cpBody itself is given up last.
  if (_world) _world->removeBody(this);
  // Iterates over a copy, because the list shrinks during the loop.
  std::vector<PhysicsJoint*> joints = _joints;  // each one takes itself off the list
  for (PhysicsJoint* joint : joints) joint->bodyDestroyed(this);
  _shapes.clear();
  cpBodySetUserData(_body, nullptr);
  PhysicsWorld::disposeBody(_body);
}

// --- shapes

PhysicsShape* PhysicsBody::addShape(PhysicsShape::Kind kind, std::vector<Vec2> points, Vec2 center, float radius,
                                    const PhysicsMaterial& material) {
  auto* shape = new PhysicsShape(this, kind, std::move(points), center, radius, material);
  _shapes.emplace_back(shape);
  // A new shape takes over the body's current filter settings, so it makes no difference whether
  // the masks were set before or after the shape was added.
  shape->_group = _group;
  shape->_category = _category;
  shape->_collision = _collision;
  shape->_contactTest = _contactTest;
  shape->applyFilter();
  // Has to come before shapesChanged, which reads the scaled areas to work out mass and moment.
  shape->applyScale(_scaleX, _scaleY);
  shapesChanged();
  // The body owns the shape; the returned pointer is valid until the shapes are removed or the
  // body is destroyed.
  return shape;
}

PhysicsShape* PhysicsBody::addBox(Size size, const PhysicsMaterial& material, Vec2 offset) {
  if (!finiteSize(size) || !finite(offset) || size.width <= 0.f || size.height <= 0.f) {
    log("physics: a box needs a positive size (got %g x %g); shape not added", size.width, size.height);
    return nullptr;
  }
  float hw = size.width * 0.5f, hh = size.height * 0.5f;
  // Corners run counter-clockwise from the lower left and already contain the offset, which is
  // also passed separately as the shape's centre.
  std::vector<Vec2> corners{offset + Vec2{-hw, -hh}, offset + Vec2{hw, -hh}, offset + Vec2{hw, hh},
                            offset + Vec2{-hw, hh}};
  return addShape(PhysicsShape::Kind::Polygon, std::move(corners), offset, 0.f, material);
}

PhysicsShape* PhysicsBody::addCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
  if (!finite(radius) || !finite(offset) || radius <= 0.f) {
    log("physics: a circle needs a positive radius (got %g); shape not added", radius);
    return nullptr;
  }
  return addShape(PhysicsShape::Kind::Circle, {}, offset, radius, material);
}

namespace {

// The convex hull, counter-clockwise, without repeated or collinear points
// (Andrew's monotone chain). Chipmunk's own hull reads past its buffer on
// some inputs with repeated points, so shapes from files never reach it.
std::vector<cpVect> convexHull(std::vector<cpVect> points) {
  // Sorting by x and then y puts equal points next to each other for unique and gives the sweep
  // its order. It needs finite coordinates, since NaN would break the ordering; addPolygon checks
  // for that beforehand.
  std::sort(points.begin(), points.end(),
            [](const cpVect& a, const cpVect& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const cpVect& a, const cpVect& b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  // Positive when o, a, b turn left, zero when they lie on one line. Popping on <= 0 therefore
  // drops both right turns and points in the middle of an edge.
  auto cross = [](const cpVect& o, const cpVect& a, const cpVect& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // The two sweeps together can hold more entries than there are points, because the end points
  // are visited twice; double the count is enough.
  std::vector<cpVect> hull(points.size() * 2);
  size_t k = 0;
  for (const cpVect& p : points) {  // lower half
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Starts at the last point but one, as the lower half already ends with the last. The limit k +
  // 1 keeps this sweep from popping the lower half.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper half
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // For the square (0,0), (2,0), (2,2), (0,2) with the extra point (1,0), five entries are stored
  // and four corners remain. Points on a single line leave two, which addPolygon refuses.
  hull.resize(k - 1);  // the last point is the first again
  return hull;
}

}  // namespace

PhysicsShape* PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                      Vec2 offset) {
  std::vector<cpVect> verts;
  for (Vec2 p : points) {
    // An offset that is not finite is caught here too, before any value reaches the sort in
    // convexHull.
    if (!finite(p) || !finite(offset)) {
      log("physics: a polygon point is not a finite number; shape not added");
      return nullptr;
    }
    verts.push_back(cpv(p.x + offset.x, p.y + offset.y));
  }
  const std::vector<cpVect> hull = convexHull(std::move(verts));
  const int hullCount = static_cast<int>(hull.size());
  // The count is tested first, so the area is computed only for a real polygon. The hull is
  // counter-clockwise, which Chipmunk counts as positive area.
  if (hullCount < 3 || cpAreaForPoly(hullCount, hull.data(), 0.0) <= 0.0) {
    log("physics: a polygon needs three points that enclose an area (got %zu); shape not added", points.size());
    return nullptr;
  }
  std::vector<Vec2> shifted;
  for (int i = 0; i < hullCount; ++i) shifted.push_back({static_cast<float>(hull[i].x), static_cast<float>(hull[i].y)});
  // The shape gets the hull, not the points as given: a concave outline is filled out, and the
  // number and order of its corners may differ from the input.
  return addShape(PhysicsShape::Kind::Polygon, std::move(shifted), offset, 0.f, material);
}

PhysicsShape* PhysicsBody::addEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth, Vec2 offset) {
  if (!finiteSize(size) || !finite(offset) || !finite(borderWidth) || size.width <= 0.f || size.height <= 0.f ||
      borderWidth < 0.f) {
    log("physics: an edge box needs a positive size and border (got %g x %g, border %g); shape not added",
        size.width, size.height, borderWidth);
    return nullptr;
  }
  float hw = size.width * 0.5f, hh = size.height * 0.5f;
  // The segments run along the rectangle itself with half the border as radius, so the border
  // reaches equally far inwards and outwards.
  Vec2 corners[4] = {offset + Vec2{-hw, -hh}, offset + Vec2{hw, -hh}, offset + Vec2{hw, hh}, offset + Vec2{-hw, hh}};
  PhysicsShape* first = nullptr;
  for (int i = 0; i < 4; ++i) {
    PhysicsShape* edge =
        addShape(PhysicsShape::Kind::Segment, {corners[i], corners[(i + 1) % 4]}, offset, borderWidth * 0.5f, material);
    if (!first) first = edge;
  }
  // Only the first of the four segments is returned; a change meant for the whole frame has to go
  // through the body's setters.
  return first;
}

void PhysicsBody::removeAllShapes() {
  _shapes.clear();
  // Without shapes, a mass that was not set goes back to 1, and a moment that was not set takes
  // the value of the mass.
  shapesChanged();
}

// --- shape properties

void PhysicsBody::setGroup(int group) {
  // Stored as well as passed on, so that shapes added later get the same value in addShape.
  _group = group;
  for (auto& shape : _shapes) shape->setGroup(group);
}

void PhysicsBody::setCategoryBitmask(uint32_t bits) {
  _category = bits;
  for (auto& shape : _shapes) shape->setCategoryBitmask(bits);
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
  _collision = bits;
  for (auto& shape : _shapes) shape->setCollisionBitmask(bits);
}

void PhysicsBody::setContactTestBitmask(uint32_t bits) {
  _contactTest = bits;
  for (auto& shape : _shapes) shape->setContactTestBitmask(bits);
}

// --- mass

void PhysicsBody::setMass(float mass) {
  if (!finite(mass) || mass <= 0.f) {
    log("physics: mass must be positive and finite (got %g); kept %g", mass, _mass);
    return;
  }
  // From here on the mass no longer follows the shapes. The moment still does until setMoment is
  // called, and is worked out again for the new mass.
  _massSet = true;
  _mass = mass;
  shapesChanged();
}

void PhysicsBody::setMoment(float moment) {
  if (!finite(moment) || moment <= 0.f) {
    log("physics: moment must be positive and finite (got %g); kept %g", moment, _moment);
    return;
  }
  // Fixes the moment for good: later changes of shape, scale or mass leave it alone.
  _momentSet = true;
  _moment = moment;
  shapesChanged();
}

// Derives whatever mass and moment the caller has not set, then hands the result on. It has to run
// after every change to shapes, their scale, mass or moment.
void PhysicsBody::shapesChanged() {
  float totalArea = 0.f, computedMass = 0.f;
  for (auto& shape : _shapes) {
    float area = shape->getScaledArea();
    totalArea += area;
    computedMass += shape->getMaterial().density * area;
  }
  // With no density at all, or a sum that overflows, the mass falls back to 1 and the shares below
  // go by area.
  bool useDensity = computedMass > 0.f && finite(computedMass);
  if (!_massSet) _mass = useDensity ? computedMass : 1.f;
  if (!_momentSet) {
    float moment = 0.f;
    for (auto& shape : _shapes) {
      // Each shape carries its share of the body's mass.
      float share;
      // Shapes of density 1 with areas 30 and 10 give a mass of 40 and shares of 0.75 and 0.25;
      // after setMass(8) they carry 6 and 2.
      if (useDensity) share = shape->getMaterial().density * shape->getScaledArea() / computedMass;
      else if (totalArea > 0.f) share = shape->getScaledArea() / totalArea;
      else share = 1.f / static_cast<float>(_shapes.size());
      moment += shape->momentForMass(_mass * share);
    }
    // Chipmunk needs a moment above zero for a body that can turn, so the mass stands in when the
    // shapes give no usable one.
    _moment = (moment > 0.f && finite(moment)) ? moment : _mass;
  }
  commitToSpace();
}

void PhysicsBody::applyMassAndKind() {
  cpBodyType wanted = _dynamic ? CP_BODY_TYPE_DYNAMIC : _kinematic ? CP_BODY_TYPE_KINEMATIC : CP_BODY_TYPE_STATIC;
  // The type comes before the mass: Chipmunk accepts mass and moment only on dynamic bodies and
  // resets both when a body becomes dynamic.
  if (cpBodyGetType(_body) != wanted) cpBodySetType(_body, wanted);
  if (_dynamic) {
    cpBodySetMass(_body, _mass);
    // An infinite moment keeps torques and collisions from turning the body, while _moment keeps
    // its value for when rotation is enabled again.
    cpBodySetMoment(_body, _rotationEnabled ? static_cast<cpFloat>(_moment) : INFINITY);
  }
}

void PhysicsBody::commitToSpace() {
  if (_world) _world->commitBody(this);
  else applyMassAndKind();
}

// --- switches

void PhysicsBody::setDynamic(bool dynamic) {
  // The kinematic test lets setDynamic(false) turn a kinematic body static, although _dynamic is
  // already false then.
  if (_dynamic == dynamic && !_kinematic) return;
  _dynamic = dynamic;
  _kinematic = false;
  commitToSpace();
}

void PhysicsBody::setKinematic(bool kinematic) {
  if (_kinematic == kinematic) return;
  _kinematic = kinematic;
  // Switching kinematic off leaves the body static, not dynamic; setDynamic(true) is needed for
  // that.
  _dynamic = false;
  if (kinematic && _node) {
    // Records where the node stands now, so the first driven step measures motion from here and
    // not from an older pose.
    _kinematicLocal = anchorPositionInParent(*_node);
    _kinematicRotation = _node->getRotation();
  }
  if (!kinematic) cpBodySetVelocity(_body, cpvzero);
  commitToSpace();
}

void PhysicsBody::setRotationEnable(bool enabled) {
  if (_rotationEnabled == enabled) return;
  _rotationEnabled = enabled;
  commitToSpace();
}

void PhysicsBody::setGravityEnable(bool enabled) {
  _gravityEnabled = enabled;
  updateVelocityFunction();
}

void PhysicsBody::setLinearDamping(float damping) {
  // Negative, NaN and infinite values all mean no extra damping.
  _linearDamping = finite(damping) && damping > 0.f ? damping : 0.f;
  updateVelocityFunction();
}

void PhysicsBody::setAngularDamping(float damping) {
  _angularDamping = finite(damping) && damping > 0.f ? damping : 0.f;
  updateVelocityFunction();
}

void PhysicsBody::setVelocityLimit(float limit) {
  // A limit of 0 is a real limit and holds the speed at zero.
  _velocityLimit = limit >= 0.f ? limit : kNoLimit;  // NaN and negatives: no limit
  updateVelocityFunction();
}

void PhysicsBody::setAngularVelocityLimit(float limit) {
  _angularVelocityLimit = limit >= 0.f ? limit : kNoLimit;
  updateVelocityFunction();
}

void PhysicsBody::updateVelocityFunction() {
  // Bodies without any of these keep Chipmunk's own step (cheaper).
  bool custom = !_gravityEnabled || _linearDamping != 0.f || _angularDamping != 0.f ||
                _velocityLimit != kNoLimit || _angularVelocityLimit != kNoLimit;
  // Has to be chosen again after every change to one of these settings, which is why each of their
  // setters ends here.
  cpBodySetVelocityUpdateFunc(_body, custom ? &PhysicsBodyVelocity::update : &cpBodyUpdateVelocity);
}

// --- motion

void PhysicsBody::setVelocity(Vec2 velocity) {
  // Static bodies do not move, and a kinematic body's velocity belongs to driveKinematic, so the
  // call is ignored for both.
  if (!finite(velocity) || !_dynamic) return;
  cpBodySetVelocity(_body, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const {
  cpVect v = cpBodyGetVelocity(_body);
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
  if (!finite(radiansPerSecond) || !_dynamic) return;
  cpBodySetAngularVelocity(_body, radiansPerSecond);
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(_body)); }

void PhysicsBody::applyForce(Vec2 force) {
  if (!finite(force) || !_dynamic) return;
  // Chipmunk gathers forces and clears them in its velocity step, so a steady push has to be
  // applied again for each step. An impulse changes the velocity at once.
  cpBodyApplyForceAtWorldPoint(_body, cpv(force.x, force.y), cpBodyGetPosition(_body));
}

void PhysicsBody::applyImpulse(Vec2 impulse) {
  if (!finite(impulse) || !_dynamic) return;
  cpBodyApplyImpulseAtWorldPoint(_body, cpv(impulse.x, impulse.y), cpBodyGetPosition(_body));
}

Vec2 PhysicsBody::getPosition() const {
  cpVect p = cpBodyGetPosition(_body);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float PhysicsBody::getRotation() const {
  // Undoes what placeFromNode does: a body angle of a quarter turn counter-clockwise with an
  // offset of 10 reads as -100 degrees. The result is relative to the scene, not to the node's
  // parent.
  return -radiansToDegrees(static_cast<float>(cpBodyGetAngle(_body))) - _rotationOffset;
}

void PhysicsBody::setRotationOffset(float degrees) {
  if (!finite(degrees)) return;
  // Read before the offset changes so that the visible rotation stays the same: shown at 30 with a
  // new offset of 10, the body turns to 40 and still reads as 30.
  float shown = getRotation();
  _rotationOffset = degrees;
  cpBodySetAngle(_body, -degreesToRadians(shown + degrees));
  if (_world) _world->commitBody(this);
}

void PhysicsBody::removeFromWorld() {
  // Keeps nodeEntered from adding the body again when its node re-enters a scene; attaching or
  // detaching the body clears it.
  _leftWorld = true;
  if (_world) _world->removeBody(this);
}

// --- node side

void PhysicsBody::attachToNode(Node* node) {
  _node = node;
  _leftWorld = false;
  // Only places the body. Joining a world is left to nodeEntered, which setPhysicsBody calls when
  // the node is already running.
  placeFromNode();
}

void PhysicsBody::detachFromNode() {
  if (_world) _world->removeBody(this);
  _node = nullptr;
  _leftWorld = false;
}

void PhysicsBody::placeFromNode() {
  if (_node) placeFromNode(physicsFrameOf(_node->getParent()));
}

void PhysicsBody::placeFromNode(const PhysicsFrame& parentFrame) {
  _parentFrame = parentFrame;
  // The node's place is taken through the parent's frame into scene space, where the body lives.
  Vec2 position = parentFrame.toScene.apply(anchorPositionInParent(*_node));
  float rotation = parentFrame.rotation + _node->getRotation() + _rotationOffset;
  // A coordinate or angle that is not finite leaves the body's last good value in place.
  if (finite(position)) cpBodySetPosition(_body, cpv(position.x, position.y));
  if (finite(rotation)) cpBodySetAngle(_body, -degreesToRadians(rotation));

  // Placing is a jump, so the kinematic starting pose moves along; otherwise the next driven step
  // would turn the jump into velocity.
  _kinematicLocal = anchorPositionInParent(*_node);
  _kinematicRotation = _node->getRotation();
  // A changed scale has already been committed through shapesChanged, so this commit covers only
  // the case where the scale stayed the same.
  if (!applyNodeScale(parentFrame) && _world && !_dynamic)
    _world->commitBody(this);  // a moved static body needs its shapes indexed again
}

bool PhysicsBody::applyNodeScale(const PhysicsFrame& parentFrame) {
  float scaleX = _node->getScaleX();
  // A turn about the y axis narrows the node as seen from the front: at 60 degrees the shapes get
  // half their width.
  if (_node->getRotationY() != 0.f) scaleX *= std::cos(degreesToRadians(_node->getRotationY()));
  // The absolute value drops the sign of a flipped node, as the test below accepts only scales
  // above zero.
  scaleX = std::fabs(scaleX) * parentFrame.scaleX;
  float scaleY = std::fabs(_node->getScaleY()) * parentFrame.scaleY;
  // A zero scale would collapse the shapes; keep the last usable one.
  if (!finite(scaleX) || !finite(scaleY) || scaleX <= 0.f || scaleY <= 0.f || (scaleX == _scaleX && scaleY == _scaleY))
    return false;
  _scaleX = scaleX;
  _scaleY = scaleY;
  for (auto& shape : _shapes) shape->applyScale(scaleX, scaleY);
  shapesChanged();
  return true;
}

// Gives a kinematic body the velocity that takes it to its node within one step, so that bodies
// resting on it or hit by it feel the motion. The step length must not be zero, since both
// velocities are divided by it.
void PhysicsBody::driveKinematic(const PhysicsFrame& parentFrame, float seconds) {
  // Where the body stood in its parent, carried along when the parent
  // moved (a camera layer jumps; that is no motion of the platform).
  const Vec2 from = parentFrame.toScene.apply(_kinematicLocal);
  const float fromRotation = parentFrame.rotation + _kinematicRotation + _rotationOffset;
  const Vec2 local = anchorPositionInParent(*_node);
  const float rotation = _node->getRotation();
  const Vec2 to = parentFrame.toScene.apply(local);
  const float toRotation = parentFrame.rotation + rotation + _rotationOffset;
  _parentFrame = parentFrame;
  // Leaves before the stored pose is overwritten, so the next usable step starts from the last
  // good one.
  if (!finite(from) || !finite(to) || !finite(fromRotation) || !finite(toRotation)) return;
  _kinematicLocal = local;
  _kinematicRotation = rotation;
  applyNodeScale(parentFrame);
  // Puts the body at the exact start and lets the step carry it to the end, so rounding errors do
  // not build up over many steps.
  cpBodySetPosition(_body, cpv(from.x, from.y));
  cpBodySetAngle(_body, -degreesToRadians(fromRotation));
  // A node that moved from 100 to 106 in a step of 0.5 s gives 12 units per second.
  const Vec2 velocity = (to - from) * (1.f / seconds);
  cpBodySetVelocity(_body, cpv(velocity.x, velocity.y));
  cpBodySetAngularVelocity(_body, -degreesToRadians(toRotation - fromRotation) / seconds);
}

void PhysicsBody::moveNodeToBody(const PhysicsFrame& parentFrame) {
  _parentFrame = parentFrame;
  cpVect p = cpBodyGetPosition(_body);
  Vec2 position = parentFrame.fromScene.apply({static_cast<float>(p.x), static_cast<float>(p.y)});
  // For such a node the position means its corner and not its anchor point, while the body sits at
  // the anchor.
  if (_node->isIgnoreAnchorPointForPosition()) position -= _node->getAnchorPointInPoints();
  g_movingNodesToBodies = true;
  _node->setPosition(position);
  // The body's rotation is relative to the scene, so the parent's share is taken off before the
  // node gets it.
  _node->setRotation(getRotation() - parentFrame.rotation);
  g_movingNodesToBodies = false;
}

// --- hooks

void PhysicsBody::installNodeHooks() {
  Node::physicsSyncHook = &PhysicsBody::nodeTransformed;
  Node::physicsEnterHook = &PhysicsBody::nodeEntered;
  Node::physicsExitHook = &PhysicsBody::nodeExited;
}

void PhysicsBody::nodeEntered(Node* node) {
  PhysicsBody* body = node->getPhysicsBody();
  // A body taken out with removeFromWorld stays out, even though its node enters a scene.
  if (!body || body->_leftWorld) return;
  PhysicsWorld* world = worldOfScene(node);
  // Also covers a body without a world entering a scene without one. Otherwise the old world has
  // to let go before the new one takes the body.
  if (body->_world == world) return;
  if (body->_world) body->_world->removeBody(body);
  if (world) world->addBody(body);
}

void PhysicsBody::nodeExited(Node* node) {
  PhysicsBody* body = node->getPhysicsBody();
  if (body && body->_world) body->_world->removeBody(body);
}

void PhysicsBody::nodeTransformed(Node* node) {
  if (g_movingNodesToBodies) return;
  PhysicsBody* body = node->getPhysicsBody();
  if (!body) return;
  // A kinematic body in a world goes to its node at the next step, by velocity.
  if (body->_kinematic && body->_world) return;
  body->placeFromNode();
}

}  // namespace eng

// Defined here so that the scene module needs nothing from physics.
void eng::Node::setPhysicsBody(const RefPtr<PhysicsBody>& body) {
  // Comes first so that the hooks are in place before this node can move, enter or leave with a
  // body.
  PhysicsBody::installNodeHooks();
  if (body == _physicsBody) return;
  RefPtr<PhysicsBody> incoming = body;  // may be owned only by its old node
  // Holds the old body until the function returns, because replacing the owner below may drop its
  // last reference.
  RefPtr<Ref> outgoing = _physicsBodyOwner;
  if (_physicsBody) _physicsBody->detachFromNode();
  // A body belongs to one node at a time. This nested call clears the old node's owner and takes
  // the body out of its world before it is attached here.
  if (body && body->getNode()) body->getNode()->setPhysicsBody(nullptr);
  _physicsBodyOwner = body;
  _physicsBody = body;
  if (body) {
    body->attachToNode(this);
    // A node already on stage gets no further enter call, so the body joins the world here;
    // otherwise the enter hook does it later.
    if (_running) PhysicsBody::nodeEntered(this);
  }
}
