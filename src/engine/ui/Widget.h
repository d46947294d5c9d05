#pragma once
// The base of every UI widget: a node that takes touches inside its content
// rectangle and reports them to a touch-event callback.
//
// A touch that begins inside an enabled, touch-enabled, visible widget is
// claimed by it (and swallowed unless setSwallowTouches(false)); the
// callback then sees Began, Moved for every move, and at the end Ended when
// the finger is lifted inside the widget or Cancelled when it is lifted
// outside (or the touch was taken over by a scrolling parent, or cancelled
// by the system). A disabled widget, or one whose touch is off, gets
// nothing. A widget that is disabled, touch-disabled, hidden (itself or a
// parent) or removed while a finger holds it gets Cancelled at once, so a
// held pedal or joystick is always let go.
//
// Touches of a widget inside a scroll, list or page view are shown to that
// view as well, so that dragging across a button still scrolls its list.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
 public:
  static RefPtr<Widget> create();
  Widget();
  ~Widget() override;

  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  // A touch's phase as scrolling parents see it (whether it ended inside
  // is the widget's business, not theirs).
  enum class TouchPhase { Began, Moved, Ended, Cancelled };
  // Replaces the callback; nullptr removes it.
  void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

  // A disabled widget takes no touches and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  // Touch off: the widget takes no touches but looks the same.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  // Swallowing (the default) keeps a claimed touch from widgets and
  // listeners below.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return _swallowTouches; }
  // Whether a scrolling parent sees this widget's touches (default true).
  void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
  // True while a claimed touch is down inside the widget.
  bool isHighlighted() const { return _highlighted; }

  // For containers (ScrollView). One that intercepts sees every phase of the
  // touches of the widgets inside it (the nearest such ancestor only), so it
  // can take a drag over; one that clips keeps a point outside its box from
  // reaching the widgets inside.
  virtual bool interceptsChildTouches() const { return false; }
  virtual void interceptTouchEvent(TouchPhase, Widget* /*sender*/, const Vec2& /*worldPoint*/) {}
  virtual bool clipsChildTouches() const { return false; }

  // The world point lies inside the content rectangle and inside every
  // clipping parent.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Enabled, touch enabled, and it and all its parents visible.
  bool isTouchable() const;

  // --- touch entry points (world coordinates, design units); the widget's
  // listener calls them. Began returns whether the widget claims the touch.
  virtual bool onTouchBegan(const Vec2& worldPoint);
  virtual void onTouchMoved(const Vec2& worldPoint);
  virtual void onTouchEnded(const Vec2& worldPoint);
  virtual void onTouchCancelled(const Vec2& worldPoint);

  // Called by a scrolling parent that has taken over this widget's touch:
  // the widget loses its highlight and will end with Cancelled.
  void loseTouchToParent();

  const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

 protected:
  // A claimed touch was released inside: check boxes and radio buttons
  // change their selection here, before the Ended event.
  virtual void onReleasedInside() {}
  void emitTouchEvent(TouchEventType type);
  // Shows the phase to the nearest scrolling ancestor that takes touches.
  void propagateToScrollParents(TouchPhase phase, const Vec2& worldPoint);
  void setHighlighted(bool highlighted);
  // Ends a touch in progress with Cancelled (the widget was disabled or
  // its touch switched off); the finger's later moves go to nobody.
  virtual void cancelHeldTouch();

 private:
  void updateListener();

  TouchCallback _touchCallback;
  bool _enabled = true;
  bool _touchEnabled = true;
  bool _swallowTouches = true;
  bool _propagateTouchEvents = true;
  bool _highlighted = false;
  bool _touchActive = false;  // between a claimed Began and its end
  bool _touchTaken = false;   // a scrolling parent owns the current touch
  Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
  RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace eng::ui
