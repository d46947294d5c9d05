#pragma once
// A clipped view onto a larger inner container that the finger drags
// vertically, horizontally or both. Children added to the view go into the
// inner container. Released with speed, the content glides on (inertia)
// and slows down; dragged past an end it stretches and springs back
// (bounce) or stops at the end.
//
// The inner container is never smaller than the view. Its position is that
// of its bottom-left corner in the view: (0, 0) shows the bottom-left,
// (view - inner) the top-right end of the content.

#include <deque>

#include "engine/ui/ImageReference.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ScrollView : public Widget {
 public:
  enum class Direction { None, Vertical, Horizontal, Both };

  static RefPtr<ScrollView> create();
  ScrollView();

  void setDirection(Direction direction);
  Direction getDirection() const { return _direction; }

  Node* getInnerContainer() const { return _inner.get(); }
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
  bool isBounceEnabled() const { return _bounceEnabled; }
  void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
  bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
  void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
  bool isClippingEnabled() const { return _clippingEnabled; }

  // The scroll bar shows while the content moves.
  void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
  bool isScrollBarEnabled() const { return _scrollBarEnabled; }
  void setScrollBarOpacity(uint8_t opacity) { _scrollBarOpacity = opacity; }
  uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }
  // Distance of the bar's centre line from the view's right edge (x, for
  // the vertical bar) and bottom edge (y, for the horizontal bar); negative
  // values put it outside the view.
  void setScrollBarPositionFromCorner(const Vec2& offset) { _scrollBarCorner = offset; }
  const Vec2& getScrollBarPositionFromCorner() const { return _scrollBarCorner; }
  void setScrollBarWidth(float width) { _scrollBarWidth = width; }
  void setScrollBarColor(const Color3B& color) { _scrollBarColor = color; }

  // A picture stretched behind the content.
  void setBackGroundImage(const ImageReference& image);

  // --- moving the content from code. Durations in seconds; 0 jumps.
  // Moves the inner container to `position` (kept within the ends).
  void scrollToInnerPosition(const Vec2& position, float duration);
  void scrollToTop(float duration);
  void scrollToBottom(float duration);
  void scrollToLeft(float duration);
  void scrollToRight(float duration);
  // 0 is the top (or left) end, 100 the bottom (or right) end.
  void scrollToPercentVertical(float percent, float duration);
  void scrollToPercentHorizontal(float percent, float duration);
  void jumpToTop() { scrollToTop(0.f); }
  void jumpToBottom() { scrollToBottom(0.f); }
  void jumpToLeft() { scrollToLeft(0.f); }
  void jumpToRight() { scrollToRight(0.f); }
  void stopAutoScroll();
  // True while the content moves by itself (a scroll from code, inertia, a bounce back).
  bool isAutoScrolling() const { return _autoScrolling; }
  bool isDragging() const { return _dragging; }

  // --- children go into the inner container
  void addChild(const RefPtr<Node>& child) override;
  void addChild(const RefPtr<Node>& child, int localZOrder) override;
  void addChild(const RefPtr<Node>& child, int localZOrder, int tag) override;
  void addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name) override;
  // Removes a child of the inner container (or of the view itself).
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void update(float dt) override;
  void visit(DrawQueue& queue, const AffineTransform& parentToWorld) override;
  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

  bool onTouchBegan(const Vec2& worldPoint) override;
  void onTouchMoved(const Vec2& worldPoint) override;
  void onTouchEnded(const Vec2& worldPoint) override;
  void onTouchCancelled(const Vec2& worldPoint) override;

  // A touch of a widget inside the view: once it has moved far enough
  // along a scrolling axis, the view takes it over and scrolls.
  void interceptTouchEvent(TouchPhase phase, Widget* sender, const Vec2& worldPoint) override;
  bool interceptsChildTouches() const override { return isTouchEnabled() && isEnabled(); }
  bool clipsChildTouches() const override { return isClippingEnabled(); }

  // The ends the inner container may reach: min is (view - inner), max (0, 0).
  Vec2 getMinInnerPosition() const;
  Vec2 getMaxInnerPosition() const;

 protected:
  // Touch handling shared by own and intercepted touches (world points).
  virtual void beginDrag(const Vec2& worldPoint);
  virtual void dragTo(const Vec2& worldPoint);
  virtual void endDrag(const Vec2& worldPoint);
  // Also lets go of a child's touch that the view watches or has taken.
  void cancelHeldTouch() override;
  // Called after a finished auto scroll (PageView settles its page here).
  virtual void onAutoScrollEnded() {}
  // Inner size changed, or the view's size: subclasses lay out again.
  virtual void onInnerSizeChanged() {}
  // Moves the inner container by `delta`, with resistance (bounce) or a stop at the ends.
  void moveInnerBy(Vec2 delta);
  Vec2 clampToEnds(Vec2 position) const;
  Vec2 axisMask() const;
  void startAutoScroll(const Vec2& target, float duration);

 private:
  void addToInner(Node* child, int localZOrder);
  void drawScrollBars(DrawQueue& queue, const AffineTransform& nodeToWorld);
  Vec2 releaseVelocity() const;

  RefPtr<Node> _inner;
  Direction _direction = Direction::Vertical;
  bool _bounceEnabled = false;
  bool _inertiaEnabled = true;
  bool _clippingEnabled = true;
  bool _scrollBarEnabled = true;
  uint8_t _scrollBarOpacity = 100;
  Vec2 _scrollBarCorner{20.f, 20.f};
  float _scrollBarWidth = 8.f;
  Color3B _scrollBarColor{52, 65, 87};
  PictureRenderer _background;
  bool _hasBackground = false;

  // Dragging
  bool _dragging = false;        // the content follows a finger
  bool _trackingChild = false;   // a child's touch is watched, not yet taken
  Vec2 _touchStart, _lastTouch;
  struct MoveSample {
    Vec2 delta;
    float time;
  };
  std::deque<MoveSample> _moves;  // recent drag steps, for the release speed
  float _clock = 0.f;             // seconds of update(), stamps the samples

  // Moving by itself
  bool _autoScrolling = false;
  bool _gliding = false;  // inertia: moving at _glideVelocity, slowing down
  Vec2 _glideVelocity;
  Vec2 _autoStart, _autoTarget;
  float _autoDuration = 0.f, _autoElapsed = 0.f;
};

}  // namespace eng::ui
