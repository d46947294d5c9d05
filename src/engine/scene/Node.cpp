/*
 * Keeps the tree of nodes, computes their transforms and walks them for drawing. Edits run through
 * insertChild(), removeChild() and removeAllChildren(), which bump a shared generation counter
 * and, while the parent is running, send the enter and exit calls. Sorting is lazy: adding or
 * re-ordering a child raises a flag, and visit() or getChildren() sorts when the order is needed.
 * Displayed opacity and colour are pushed down on change, whereas transforms are computed from the
 * fields on each request. Life-cycle handlers may edit the tree, so the loops that call them walk
 * a copy or a moved-out list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace eng {

// Null until set, so each call site checks first. Sync, enter and exit also require a body on the
// node; cleanup is called for nodes without one too.
void (*Node::physicsSyncHook)(Node* node) = nullptr;
void (*Node::physicsEnterHook)(Node* node) = nullptr;
void (*Node::physicsExitHook)(Node* node) = nullptr;
void (*Node::physicsCleanupHook)(Node* node) = nullptr;

uint64_t Node::_graphGeneration = 0;

namespace {
// One counter serves all parents, so any two siblings can be compared. It starts at 1, which
// leaves 0 for a node that was never added.
uint32_t g_nextOrderOfArrival = 1;
}  // namespace

// The static is built on the first call, so nodes may ask for it whatever the order of static
// initialisation. Callers share this one object.
ViewState& view() {
  static ViewState state;
  return state;
}

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
  // Anyone else holding a child keeps it alive past this point, so its parent pointer must be
  // cleared before this node is gone.
  if (!_children.empty()) ++_graphGeneration;  // the children become roots
  for (auto& child : _children) child->_parent = nullptr;
  cleanupCallbacks();
}

void Node::setPosition(const Vec2& position) {
  _position = position;
  transformChanged();
}

void Node::setPositionZ(float z) { _positionZ = z; }

void Node::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  transformChanged();
}

// An anchor of (0.5, 0.5) on a 100 x 40 node gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
  return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  transformChanged();
}

void Node::setContentSize(const Size& size) {
  _contentSize = size;
  transformChanged();
}

// The one-value and single-axis setters all end in the virtual two-value setScale(), so a subclass
// that overrides that one sees every change.
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
  _scaleX = scaleX;
  _scaleY = scaleY;
  transformChanged();
}
void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
  _rotation = degrees;
  transformChanged();
}

void Node::setRotationY(float degrees) {
  _rotationY = degrees;
  transformChanged();
}

void Node::setSkewX(float degrees) { _skewX = degrees; }
void Node::setSkewY(float degrees) { _skewY = degrees; }

void Node::transformChanged() {
  if (_physicsBody && physicsSyncHook) physicsSyncHook(this);
}

// --- appearance

void Node::setOpacity(uint8_t opacity) {
  _opacity = opacity;
  // A parent that does not cascade counts as fully opaque: 255 leaves the node's own value
  // unchanged.
  uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int and the division truncates: 128 under a parent at 128 gives
  // 16384 / 255 = 64. Recursion ends at nodes that do not cascade.
  _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
  if (_cascadeOpacity)
    for (auto& child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  _cascadeOpacity = enabled;
  // Switching off hands the children the neutral 255, so they fall back to their own opacity at
  // once instead of keeping the dimmed value.
  for (auto& child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
  _color = color;
  Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white();
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled like opacity: 200 under a parent's 100 gives 20000 / 255 = 78. White is
  // the neutral parent colour.
  _displayedColor = {static_cast<uint8_t>(_color.r * parentColor.r / 255),
                     static_cast<uint8_t>(_color.g * parentColor.g / 255),
                     static_cast<uint8_t>(_color.b * parentColor.b / 255)};
  if (_cascadeColor)
    for (auto& child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
  _cascadeColor = enabled;
  for (auto& child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::white());
}

// --- ordering and tree

void Node::setLocalZOrder(int z) {
  _localZOrder = z;
  if (_parent) {
    // Re-ordering puts the node last among siblings of the same z.
    _orderOfArrival = g_nextOrderOfArrival++;
    _parent->_childrenNeedSort = true;
    ++_graphGeneration;
  }
}

void Node::setGlobalZOrder(float z) {
  if (z == _globalZOrder) return;  // labels set it on every visit
  _globalZOrder = z;
  ++_graphGeneration;
}

void Node::addChild(const RefPtr<Node>& child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
  if (!child) return;
  insertChild(child, localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
  if (!child) return;
  // The tag is set before insertion, so onEnter handlers started by insertChild() can already look
  // the child up by it. The name overload does the same.
  child->_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  assert(child->_parent == nullptr && "a node can have only one parent");
  assert(child != this && "a node cannot be its own child");
  // In builds without asserts, a child that already has a parent stays where it is.
  if (child->_parent) return;
  _children.emplace_back(child);
  // Links, order and inherited appearance are complete before the enter calls below, so handlers
  // see the child in its final place. A parent that is not running sends nothing; its own
  // onEnter() reaches the child later.
  child->_parent = this;
  child->_localZOrder = localZOrder;
  child->_orderOfArrival = g_nextOrderOfArrival++;
  _childrenNeedSort = true;
  ++_graphGeneration;
  if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
  if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Const because drawing and lookups need the order; the list and its flag are mutable for this.
// Adding ten children in a row costs one sort at the next use.
void Node::sortChildrenIfNeeded() const {
  if (!_childrenNeedSort) return;
  std::stable_sort(_children.begin(), _children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
    if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
    return a->_orderOfArrival < b->_orderOfArrival;
  });
  _childrenNeedSort = false;
}

// Returns the live list, not a copy. A caller that may add or remove children while looping must
// copy it first, as onEnter() does.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return _children;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& child : _children)
    if (child->_tag == tag) return child.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& child : _children)
    if (child->_name == name) return child.get();
  return nullptr;
}

Node* Node::findChildRecursive(const std::string& name) const {
  // Sorting first makes the result follow drawing order when names repeat. The search goes deep
  // before wide: a match below the first child wins over the second child itself.
  sortChildrenIfNeeded();
  for (const auto& child : _children) {
    if (child->_name == name) return child.get();
    if (Node* found = child->findChildRecursive(name)) return found;
  }
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  // Null or another node's child is ignored, so removeChildByTag() and removeChildByName() can
  // pass on a failed lookup.
  if (!child || child->_parent != this) return;
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const RefPtr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return;
  RefPtr<Node> keepAlive = *it;  // the child may lose its last owner below
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Runs after the exit calls and before the parent link is cut, so handlers can still reach the
  // parent and the scene.
  if (cleanup) child->cleanup();
  child->_parent = nullptr;
  // Find it again: onExit handlers may have changed the list.
  it = std::find_if(_children.begin(), _children.end(),
                    [child](const RefPtr<Node>& c) { return c.get() == child; });
  if (it != _children.end()) _children.erase(it);
  ++_graphGeneration;
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // Taking the list out first lets handlers change this node's children without disturbing the
  // loop. They see an empty list, and a child they add here stays.
  std::vector<RefPtr<Node>> children = std::move(_children);
  _children.clear();
  if (!children.empty()) ++_graphGeneration;
  for (auto& child : children) {
    if (_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
  }
}

void Node::removeFromParent(bool cleanup) {
  // If the parent held the last reference, this node is destroyed by the time the call returns, so
  // nothing may touch its members afterwards.
  if (_parent) _parent->removeChild(this, cleanup);
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->_parent) n = n->_parent;
  // The root is whichever ancestor has no parent, possibly this node itself; the cast gives
  // nullptr when that root is not a Scene.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- life cycle

void Node::onEnter() {
  // Set before the children are entered, so a child added by a handler in the loop below is
  // entered by insertChild(); the copy does not hold it, which avoids a second call.
  _running = true;
  if (_physicsBody && physicsEnterHook) physicsEnterHook(this);
  resume();
  auto children = getChildren();  // copy: handlers may add or remove children
  // A child that an earlier handler removed is still in the copy, but its parent no longer matches
  // and it is skipped.
  for (auto& child : children)
    if (child->_parent == this) child->onEnter();
  if (onEnterCallback) onEnterCallback();
}

void Node::onEnterTransitionDidFinish() {
  auto children = getChildren();
  for (auto& child : children)
    if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  auto children = getChildren();
  for (auto& child : children)
    if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so a child added by one of their handlers is not entered
  // into a tree that is leaving.
  _running = false;
  if (_physicsBody && physicsExitHook) physicsExitHook(this);
  auto children = getChildren();
  for (auto& child : children)
    if (child->_parent == this) child->onExit();
  if (onExitCallback) onExitCallback();
}

void Node::cleanup() {
  cleanupCallbacks();
  if (physicsCleanupHook) physicsCleanupHook(this);
  // The copy holds a reference to each child, keeping it alive until its subtree is cleaned up.
  auto children = _children;
  for (auto& child : children) child->cleanup();
}

// --- transforms

AffineTransform Node::getNodeToParentTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  float scaleX = _scaleX;
  // At 60 degrees the width halves; at 180 the factor is -1, which mirrors the node about its
  // anchor.
  if (_rotationY != 0.f) scaleX *= std::cos(degreesToRadians(_rotationY));
  // For 90 degrees the matrix below sends (1, 0) to (0, -1): with y up, that is a clockwise
  // quarter turn.
  float radians = -degreesToRadians(_rotation);  // clockwise degrees to counter-clockwise radians
  float cr = std::cos(radians), sr = std::sin(radians);

  // p' = T(position) * R * K(skew) * S * (p - anchor)
  AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y)
                          .then(AffineTransform::scaling(scaleX, _scaleY));
  if (_skewX != 0.f || _skewY != 0.f) {
    AffineTransform skew{1.f, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1.f, 0.f, 0.f};
    t = t.then(skew);
  }
  t = t.then(AffineTransform{cr, sr, -sr, cr, 0.f, 0.f});
  Vec2 position = _position;
  // Adding the anchor back undoes the first shift, so an unscaled, unrotated node has its
  // bottom-left corner at the position. Scale and rotation still pivot on the anchor.
  if (_ignoreAnchorPointForPosition) position += anchor;
  t = t.then(AffineTransform::translation(position.x, position.y));

  const ViewState& v = view();
  if (_positionZ != 0.f && v.perspective) {
    // A perspective camera looking at the screen centre: things closer by z
    // grow by eye / (eye - z) around the centre.
    float eye = v.eyeDistance();
    // With eye 1000 and z 200 the zoom is 1000 / 800 = 1.25, so a point 100 from the centre lands
    // at 125. Once the node is within 1 unit of the eye or behind it, the zoom stays at eye, which
    // avoids dividing by zero or flipping the sign.
    float zoom = (eye - _positionZ) > 1.f ? eye / (eye - _positionZ) : eye;
    Vec2 c = v.visibleOrigin + Vec2{v.visibleSize.width * 0.5f, v.visibleSize.height * 0.5f};
    t = t.then(AffineTransform::translation(-c.x, -c.y))
            .then(AffineTransform::scaling(zoom, zoom))
            .then(AffineTransform::translation(c.x, c.y));
  }
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Applies the nearest parent first and the root last. Nothing is cached, so the cost grows with
  // the depth of the node.
  for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box encloses the transformed corners: a 100 x 40 node rotated by 90 degrees reports 40 x
// 100.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// --- drawing

namespace {

// Whether `child`, placed by `world` (its parent's node-to-world), lies
// wholly outside `clip`, margin included.
bool liesOutside(const Node& child, const AffineTransform& world, const Rect& clip) {
  const Size& size = child.getContentSize();
  // Without a size there is no box to test, and a plain grouping node may have visible children,
  // so it counts as inside.
  if (size.width <= 0.f || size.height <= 0.f) return false;
  Rect box = child.getNodeToParentTransform().then(world).apply(Rect(0.f, 0.f, size.width, size.height));
  const float mx = 0.f, my = 0.f;
  return box.getMaxX() + mx <= clip.getMinX() || box.getMinX() - mx >= clip.getMaxX() ||
         box.getMaxY() + my <= clip.getMinY() || box.getMinY() - my >= clip.getMaxY();
}

}  // namespace

void Node::visit(DrawQueue& queue, const AffineTransform& parentToWorld) {
  if (!_visible) return;
  AffineTransform world = getNodeToParentTransform().then(parentToWorld);
  sortChildrenIfNeeded();
  // Null means no culling, either because it is switched off here or because the queue has no clip
  // at the moment.
  const Rect* clip = _cullsChildren ? queue.currentClip() : nullptr;
  auto visitChild = [&](Node& child) {
    if (!clip || !liesOutside(child, world, *clip)) child.visit(queue, world);
  };
  size_t i = 0;
  // Index loop with a live size check: drawing must not change the tree,
  // but a defensive bound keeps a misbehaving draw() from reading past the end.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) visitChild(*_children[i]);
  draw(queue, world);
  for (; i < _children.size(); ++i) visitChild(*_children[i]);
}

void Node::draw(DrawQueue&, const AffineTransform&) {}

void Node::update(float) {}

}  // namespace eng
