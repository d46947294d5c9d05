/*
 * Turns touches from the dispatcher into a highlight and callback events. Each handler updates the
 * touch state, shows the phase to the nearest intercepting ancestor, and runs the callback last,
 * so a takeover by that ancestor is known before the outcome is chosen. _touchActive marks a
 * claimed touch: moves and ends without it are ignored.
 */
#include "engine/ui/Widget.h"

#include <utility>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace eng::ui {

RefPtr<Widget> Widget::create() { return RefPtr<Widget>(new Widget()); }

Widget::Widget() = default;

Widget::~Widget() = default;

void Widget::updateListener() {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (!_touchEnabled) {
    if (_listener) dispatcher->removeEventListener(_listener);
    _listener = nullptr;
    return;
  }
  if (!_listener) {
    _listener = EventListenerTouchOneByOne::create();
    // The listener lives no longer than this widget: the node's cleanup
    // and destruction remove it from the dispatcher.
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch->getLocation()); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch->getLocation()); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch->getLocation()); };
    _listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch->getLocation()); };
    dispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
  }
  _listener->setSwallowTouches(_swallowTouches);
}

void Widget::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!enabled) cancelHeldTouch();
}

void Widget::setTouchEnabled(bool enabled) {
  _touchEnabled = enabled;
  // The held touch is cancelled before updateListener(), which drops the listener that the cancel
  // needs to reach the dispatcher's claim.
  if (!enabled) cancelHeldTouch();
  updateListener();
}

void Widget::cancelHeldTouch() {
  if (!_touchActive) return;  // nothing held (and perhaps nobody owns this widget yet)
  RefPtr<Widget> keepAlive(this);  // the Cancelled handler may remove this widget
  // Through the dispatcher, so the touch's claim goes as well; the
  // listener then calls onTouchCancelled.
  if (_listener) Director::getInstance()->getEventDispatcher()->cancelTouchesOf(_listener);
  // A touch fed to the entry points directly has no claim to cancel.
  if (_touchActive) onTouchCancelled(_touchMovePosition);
}

void Widget::setSwallowTouches(bool swallow) {
  _swallowTouches = swallow;
  updateListener();
}

bool Widget::isTouchable() const {
  if (!_enabled || !_touchEnabled) return false;
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  // The point must lie in this widget's own box as well as in each clipping ancestor's. With a
  // button half scrolled out of a list, a point on the hidden half passes this test but fails the
  // list's.
  if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint))) return false;
  // A part scrolled out of a clipping view cannot be touched.
  for (const Node* n = getParent(); n; n = n->getParent()) {
    auto* view = dynamic_cast<const Widget*>(n);
    if (!view || !view->clipsChildTouches()) continue;
    const Size& viewSize = view->getContentSize();
    if (!Rect(0.f, 0.f, viewSize.width, viewSize.height).containsPoint(view->convertToNodeSpace(worldPoint)))
      return false;
  }
  return true;
}

void Widget::setHighlighted(bool highlighted) { _highlighted = highlighted; }

void Widget::emitTouchEvent(TouchEventType type) {
  if (!_touchCallback) return;
  RefPtr<Widget> keepAlive(this);  // the callback may remove this widget from its parent
  // The copy keeps the function alive while it runs, even if the callback replaces or removes
  // itself through addTouchEventListener().
  TouchCallback callback = _touchCallback;
  callback(this, type);
}

void Widget::propagateToScrollParents(TouchPhase phase, const Vec2& worldPoint) {
  if (!_propagateTouchEvents) return;
  for (Node* n = getParent(); n; n = n->getParent()) {
    auto* view = dynamic_cast<Widget*>(n);
    // A view that does not intercept, such as a disabled scroll view, is passed over and the
    // search goes on to the next ancestor.
    if (view && view->interceptsChildTouches()) {
      view->interceptTouchEvent(phase, this, worldPoint);
      return;
    }
  }
}

bool Widget::onTouchBegan(const Vec2& worldPoint) {
  if (!isTouchable() || !hitTest(worldPoint)) return false;
  // Clears a takeover left from the previous touch; this must come before the ancestors see Began.
  _touchTaken = false;
  _touchActive = true;
  _touchBeganPosition = _touchMovePosition = worldPoint;
  setHighlighted(true);
  RefPtr<Widget> keepAlive(this);
  propagateToScrollParents(TouchPhase::Began, worldPoint);
  emitTouchEvent(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint) {
  if (!_touchActive) return;
  _touchMovePosition = worldPoint;
  RefPtr<Widget> keepAlive(this);
  propagateToScrollParents(TouchPhase::Moved, worldPoint);
  // Tested after the ancestors have seen the move, because a view may call loseTouchToParent()
  // during it. Without a takeover the highlight returns when the finger slides back inside.
  setHighlighted(!_touchTaken && hitTest(worldPoint));
  emitTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
  // The flag is cleared before any handler runs, so a callback that disables the widget finds no
  // held touch in cancelHeldTouch() and the touch does not end twice.
  if (!std::exchange(_touchActive, false)) return;
  _touchEndPosition = worldPoint;
  RefPtr<Widget> keepAlive(this);
  propagateToScrollParents(TouchPhase::Ended, worldPoint);
  // isTouchable() is asked again because the widget may have been hidden or disabled since Began.
  bool inside = !_touchTaken && isTouchable() && hitTest(worldPoint);
  setHighlighted(false);
  if (inside) {
    onReleasedInside();
    emitTouchEvent(TouchEventType::Ended);
  } else {
    emitTouchEvent(TouchEventType::Cancelled);
  }
}

void Widget::onTouchCancelled(const Vec2& worldPoint) {
  if (!std::exchange(_touchActive, false)) return;
  _touchEndPosition = worldPoint;
  RefPtr<Widget> keepAlive(this);
  propagateToScrollParents(TouchPhase::Cancelled, worldPoint);
  setHighlighted(false);
  emitTouchEvent(TouchEventType::Cancelled);
}

// _touchActive stays set, so later moves still reach the view through this widget; the final event
// becomes Cancelled even if the finger lifts inside.
void Widget::loseTouchToParent() {
  _touchTaken = true;
  setHighlighted(false);
}

}  // namespace eng::ui
