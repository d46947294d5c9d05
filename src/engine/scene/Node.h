#pragma once
// The scene graph's element. A node owns its children (RefPtr) and knows its
// parent (plain pointer). Positions are in the parent's space, design units,
// y up; rotation is in degrees, clockwise, as content tools write it.
//
// Actions, schedules and touch listeners belong to their node: they pause
// when the node leaves the running scene and end at cleanup() or when the
// node is destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class DrawQueue;
class PhysicsBody;
class Scene;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  Node();
  ~Node() override;

  // --- identity
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  static constexpr int kInvalidTag = -1;

  // --- geometry
  const Vec2& getPosition() const { return _position; }
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
  void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
  // Depth used by the director's 3D projection: positive comes closer and
  // zooms the node (and its children) around the screen centre.
  float getPositionZ() const { return _positionZ; }
  void setPositionZ(float z);

  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  virtual void setAnchorPoint(const Vec2& anchor);
  Vec2 getAnchorPointInPoints() const;
  // Layers and scenes place their origin at their position whatever the anchor.
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
  void setIgnoreAnchorPointForPosition(bool ignore);

  const Size& getContentSize() const { return _contentSize; }
  virtual void setContentSize(const Size& size);

  float getScale() const { return _scaleX; }  // meaningful when x and y agree
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);

  float getRotation() const { return _rotation; }
  virtual void setRotation(float degrees);
  // Rotation about the vertical axis in degrees; 180 mirrors the node
  // left-right (its x scale is multiplied by cos of the angle).
  float getRotationY() const { return _rotationY; }
  void setRotationY(float degrees);
  float getSkewX() const { return _skewX; }
  float getSkewY() const { return _skewY; }
  void setSkewX(float degrees);
  void setSkewY(float degrees);

  // --- appearance
  bool isVisible() const { return _visible; }
  // Children that lie wholly outside the clip they are drawn under (a
  // scroll view's pages out of view) are not visited: neither drawn nor
  // posed. A child without a size is always visited; one with a size is
  // taken with a margin of a quarter of it, for what overhangs its box.
  void setCullsChildren(bool culls) { _cullsChildren = culls; }
  bool cullsChildren() const { return _cullsChildren; }
  // Hiding a node cancels the touches its listeners and those below it hold.
  virtual void setVisible(bool visible);

  uint8_t getOpacity() const { return _opacity; }
  uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setOpacity(uint8_t opacity);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
  void setCascadeOpacityEnabled(bool enabled);

  const Color3B& getColor() const { return _color; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void setColor(const Color3B& color);
  bool isCascadeColorEnabled() const { return _cascadeColor; }
  void setCascadeColorEnabled(bool enabled);

  // Recomputes this node's displayed value from the parent's and passes it
  // on to children that cascade.
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- ordering
  int getLocalZOrder() const { return _localZOrder; }
  void setLocalZOrder(int z);
  // Draw order across the whole scene: larger draws later (on top).
  // Nodes of equal global z draw in scene order.
  float getGlobalZOrder() const { return _globalZOrder; }
  void setGlobalZOrder(float z);

  // A count of changes to any tree's shape or order: a child added or
  // removed, a local or global z order set. Whoever caches an order of
  // nodes (the event dispatcher) rebuilds it when this has moved on.
  static uint64_t getGraphGeneration() { return _graphGeneration; }

  // --- tree
  virtual void addChild(const RefPtr<Node>& child);
  virtual void addChild(const RefPtr<Node>& child, int localZOrder);
  virtual void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
  virtual void addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name);
  Node* getParent() const { return _parent; }
  // Children in drawing order (local z, then order of adding).
  const std::vector<RefPtr<Node>>& getChildren() const;
  size_t getChildrenCount() const { return _children.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first search of the whole subtree (this node excluded).
  Node* findChildRecursive(const std::string& name) const;
  template <class T>
  T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
  template <class T>
  T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }

  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

  // The scene at the root of this node's tree, or nullptr.
  Scene* getScene() const;

  // --- life cycle
  bool isRunning() const { return _running; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action, schedule and listener of this node and its subtree.
  virtual void cleanup();

  // Hooks for code that reacts to entering and leaving (set by owners
  // that are not subclasses, such as scene-document loaders).
  std::function<void()> onEnterCallback;
  std::function<void()> onExitCallback;

  // --- transforms
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point instead of the bottom-left.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle mapped into the parent's space (axis-aligned).
  Rect getBoundingBox() const;

  // --- drawing
  // Visits the subtree: children with negative local z, this node's draw(),
  // then the other children. Invisible nodes and their subtrees are skipped.
  virtual void visit(DrawQueue& queue, const AffineTransform& parentToWorld);
  // Adds this node's own geometry; nodes without any draw nothing.
  virtual void draw(DrawQueue& queue, const AffineTransform& nodeToWorld);

  // --- actions (the action manager runs them; see engine/action)
  Action* runAction(const RefPtr<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- scheduling (the scheduler runs them; see engine/scene/Scheduler.h)
  using ScheduleCallback = std::function<void(float dt)>;
  // Calls update(dt) every frame; lower priority runs first.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Calls `callback` every `interval` seconds (0: every frame), `repeat`
  // more times after the first (kRepeatForever: endless), first after `delay`.
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
  void schedule(ScheduleCallback callback, const std::string& key);
  void schedule(ScheduleCallback callback, float interval, const std::string& key);
  void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Pauses and resumes this node's actions, schedules and listeners.
  void pause();
  void resume();

  // --- physics (see engine/physics)
  PhysicsBody* getPhysicsBody() const { return _physicsBody; }
  void setPhysicsBody(const RefPtr<PhysicsBody>& body);

  // Order in which this node was added among its siblings.
  uint32_t getOrderOfArrival() const { return _orderOfArrival; }

 protected:
  // Called after position, rotation or scale change (physics keeps its body in step).
  void transformChanged();
  // Ends every action, schedule and listener that belongs to this node
  // alone (not its children); called by cleanup() and the destructor.
  void cleanupCallbacks();
  void sortChildrenIfNeeded() const;
  void insertChild(Node* child, int localZOrder);

  std::string _name;
  int _tag = kInvalidTag;
  Vec2 _position;
  float _positionZ = 0.f;
  Vec2 _anchorPoint;
  Size _contentSize;
  float _scaleX = 1.f, _scaleY = 1.f;
  float _rotation = 0.f, _rotationY = 0.f;
  float _skewX = 0.f, _skewY = 0.f;
  bool _ignoreAnchorPointForPosition = false;

  bool _visible = true;
  bool _cullsChildren = false;
  uint8_t _opacity = 255, _displayedOpacity = 255;
  Color3B _color, _displayedColor;
  bool _cascadeOpacity = false, _cascadeColor = false;

  int _localZOrder = 0;
  float _globalZOrder = 0.f;
  static uint64_t _graphGeneration;
  uint32_t _orderOfArrival = 0;

  Node* _parent = nullptr;
  mutable std::vector<RefPtr<Node>> _children;
  mutable bool _childrenNeedSort = false;
  bool _running = false;

  RefPtr<Ref> _physicsBodyOwner;  // keeps _physicsBody alive
  PhysicsBody* _physicsBody = nullptr;

 public:
  // Set by the physics module: keeps a body in step after the node moves.
  static void (*physicsSyncHook)(Node* node);
  // Set by the physics module: a node's body joins its scene's world when
  // the node enters and leaves it when the node exits; cleanup ends the
  // contact listeners the node owns.
  static void (*physicsEnterHook)(Node* node);
  static void (*physicsExitHook)(Node* node);
  static void (*physicsCleanupHook)(Node* node);
};

}  // namespace eng
