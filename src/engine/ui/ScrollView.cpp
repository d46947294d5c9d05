/*
 * Shows a window onto a larger inner container and scrolls by moving that container; children
 * added to the view go into it. Touches, the view's own or those passed up by a child, become
 * beginDrag(), dragTo() and endDrag(). Between drags update() moves the container, either along a
 * timed slide or in a glide that loses speed. Resting positions run from view size minus inner
 * size up to 0: a view 300 high over content 1000 high has y = -700 at the top and 0 at the
 * bottom.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/ImageApply.h"

namespace eng::ui {

namespace {
// How far a child's touch moves along a scrolling axis before the view takes it.
constexpr float kTakeOverDistance = 10.f;
// Only the last moments of a drag decide the release speed.
constexpr float kVelocityWindow = 0.1f;
// Inertia: the speed falls by this factor per second and stops below kStopSpeed.
constexpr float kGlideDecayPerSecond = 0.05f;
constexpr float kStopSpeed = 20.f;
constexpr float kBounceBackDuration = 0.3f;
// Past an end, a drag moves the content by this fraction of the finger.
constexpr float kOvershootResistance = 0.5f;

// Starts fast and slows to rest: at half the time, 0.75 of the way is done.
float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }
}  // namespace

RefPtr<ScrollView> ScrollView::create() { return RefPtr<ScrollView>(new ScrollView()); }

ScrollView::ScrollView() : _inner(Node::create()) {
  setAnchorPoint({0.f, 0.f});
  setTouchEnabled(true);
  // What is scrolled out of the clipped view is not drawn (nor posed).
  _inner->setCullsChildren(true);
  // Node::addChild() is named outright because the view's own addChild() puts nodes into _inner,
  // which would here mean adding it to itself.
  Node::addChild(_inner, 0);
}

void ScrollView::setDirection(Direction direction) {
  _direction = direction;
  onInnerSizeChanged();
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }
const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& requested) {
  const Size& view = getContentSize();
  Size size{std::max(requested.width, view.width), std::max(requested.height, view.height)};
  Size old = _inner->getContentSize();
  // Keep what shows at the top edge in place: content is read from the top.
  Vec2 position = _inner->getPosition();
  // y points up, so the top edge lies at y plus height: growing from 500 to 800 lowers y by 300
  // and leaves that edge where it was.
  position.y += old.height - size.height;
  _inner->setContentSize(size);
  _inner->setPosition(clampToEnds(position));
  // Comes last, since an override may lay out its content from the new size and set the position
  // again.
  onInnerSizeChanged();
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // Asking for the present inner size again raises it to the new view size where needed and clamps
  // the position.
  if (_inner) setInnerContainerSize(_inner->getContentSize());
}

// Does not clamp, so the caller is responsible for staying within the ends.
void ScrollView::setInnerContainerPosition(const Vec2& position) { _inner->setPosition(position); }

Vec2 ScrollView::getMinInnerPosition() const {
  const Size& view = getContentSize();
  const Size& inner = _inner->getContentSize();
  // The cap at 0 keeps the low end from passing the high one, which std::clamp requires.
  return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::getMaxInnerPosition() const { return {0.f, 0.f}; }

Vec2 ScrollView::clampToEnds(Vec2 p) const {
  Vec2 lo = getMinInnerPosition(), hi = getMaxInnerPosition();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

Vec2 ScrollView::axisMask() const {
  switch (_direction) {
    case Direction::Vertical: return {0.f, 1.f};
    case Direction::Horizontal: return {1.f, 0.f};
    case Direction::Both: return {1.f, 1.f};
    case Direction::None: break;
  }
  return {0.f, 0.f};
}

void ScrollView::setBackGroundImage(const ImageReference& image) {
  _background.setFrame(resolveImage(image));
  _hasBackground = _background.hasPicture();
}

// --- children

void ScrollView::addToInner(Node* child, int localZOrder) {
  if (child) _inner->addChild(child, localZOrder);
}
void ScrollView::addChild(const RefPtr<Node>& child) { addToInner(child, child ? child->getLocalZOrder() : 0); }
void ScrollView::addChild(const RefPtr<Node>& child, int localZOrder) { addToInner(child, localZOrder); }
void ScrollView::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
  if (child) child->setTag(tag);
  addToInner(child, localZOrder);
}
void ScrollView::addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name) {
  if (child) child->setName(name);
  addToInner(child, localZOrder);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
  // A child of the view itself, and not of the container, is left to the base class.
  if (child && child->getParent() == _inner.get()) _inner->removeChild(child, cleanup);
  else Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) { _inner->removeAllChildren(cleanup); }

// --- moving

void ScrollView::moveInnerBy(Vec2 delta) {
  Vec2 mask = axisMask();
  // Movement on a locked axis becomes zero, so a vertical view ignores sideways drift.
  delta = {delta.x * mask.x, delta.y * mask.y};
  Vec2 before = _inner->getPosition();
  Vec2 position = before + delta;
  if (!_bounceEnabled) {
    _inner->setPosition(clampToEnds(position));
    return;
  }
  // Past an end the content follows the finger with resistance; moving
  // back towards the content is 1:1.
  Vec2 lo = getMinInnerPosition(), hi = getMaxInnerPosition();
  auto resist = [](float was, float d, float low, float high) {
    float p = was + d;
    // Damps just the part beyond the end, or beyond the point already reached outside it. With
    // high = 0, going from -10 by 30 gives p = 20 and a result of 10; going from 10 by 30 gives p
    // = 40 and a result of 25.
    if (p > high && d > 0.f) return std::max(was, high) + (p - std::max(was, high)) * kOvershootResistance;
    if (p < low && d < 0.f) return std::min(was, low) + (p - std::min(was, low)) * kOvershootResistance;
    return p;
  };
  position = {resist(before.x, delta.x, lo.x, hi.x), resist(before.y, delta.y, lo.y, hi.y)};
  // Never further out than half the view.
  const Size& view = getContentSize();
  Vec2 margin{view.width * 0.5f, view.height * 0.5f};
  position = {std::clamp(position.x, lo.x - margin.x, hi.x + margin.x),
              std::clamp(position.y, lo.y - margin.y, hi.y + margin.y)};
  _inner->setPosition(position);
}

void ScrollView::startAutoScroll(const Vec2& target, float duration) {
  _gliding = false;
  // A jump without duration ends at once, which also keeps a zero _autoDuration out of the
  // division in update().
  if (duration <= 0.f) {
    _autoScrolling = false;
    _inner->setPosition(target);
    onAutoScrollEnded();
    return;
  }
  _autoScrolling = true;
  _autoStart = _inner->getPosition();
  _autoTarget = target;
  _autoDuration = duration;
  _autoElapsed = 0.f;
}

void ScrollView::stopAutoScroll() {
  _autoScrolling = false;
  _gliding = false;
}

void ScrollView::scrollToInnerPosition(const Vec2& position, float duration) {
  Vec2 mask = axisMask();
  Vec2 current = _inner->getPosition();
  // A locked axis takes its current coordinate as the target, so callers can pass a full position
  // without moving it.
  Vec2 target{mask.x > 0.f ? position.x : current.x, mask.y > 0.f ? position.y : current.y};
  startAutoScroll(clampToEnds(target), duration);
}

void ScrollView::scrollToTop(float duration) {
  // The top is at the lowest y, because the container must move down to bring its upper edge into
  // view.
  scrollToInnerPosition({_inner->getPositionX(), getMinInnerPosition().y}, duration);
}
void ScrollView::scrollToBottom(float duration) {
  scrollToInnerPosition({_inner->getPositionX(), getMaxInnerPosition().y}, duration);
}
void ScrollView::scrollToLeft(float duration) {
  scrollToInnerPosition({getMaxInnerPosition().x, _inner->getPositionY()}, duration);
}
void ScrollView::scrollToRight(float duration) {
  scrollToInnerPosition({getMinInnerPosition().x, _inner->getPositionY()}, duration);
}
void ScrollView::scrollToPercentVertical(float percent, float duration) {
  float t = std::clamp(percent, 0.f, 100.f) / 100.f;
  // 0 percent is the top and 100 the bottom: with a lowest y of -700, 25 percent gives -525.
  float y = getMinInnerPosition().y + (getMaxInnerPosition().y - getMinInnerPosition().y) * t;
  scrollToInnerPosition({_inner->getPositionX(), y}, duration);
}
void ScrollView::scrollToPercentHorizontal(float percent, float duration) {
  float t = std::clamp(percent, 0.f, 100.f) / 100.f;
  // Runs opposite to the vertical case: 0 percent is the left edge, which is the highest x.
  float x = getMaxInnerPosition().x + (getMinInnerPosition().x - getMaxInnerPosition().x) * t;
  scrollToInnerPosition({x, _inner->getPositionY()}, duration);
}

void ScrollView::onEnter() {
  Widget::onEnter();
  // Slides, glides and _clock advance in update(), so they depend on this.
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  // Runs on during a drag as well, since dragTo() stamps each move with it for the release speed.
  _clock += dt;
  if (_dragging) return;
  if (_autoScrolling) {
    _autoElapsed += dt;
    float t = std::min(1.f, _autoElapsed / _autoDuration);
    _inner->setPosition(Vec2::lerp(_autoStart, _autoTarget, easeOut(t)));
    if (t >= 1.f) {
      // Cleared before the hook is called, so that a scroll started from the hook is not cancelled
      // here.
      _autoScrolling = false;
      onAutoScrollEnded();
    }
    return;
  }
  if (_gliding) {
    Vec2 before = _inner->getPosition();
    moveInnerBy(_glideVelocity * dt);
    // Raising the factor to the power dt makes the decay independent of the frame rate: after one
    // second 5 percent of the speed is left, whatever the number of frames.
    _glideVelocity *= std::pow(kGlideDecayPerSecond, dt);
    bool stopped = _glideVelocity.length() < kStopSpeed;
    bool outside = clampToEnds(_inner->getPosition()) != _inner->getPosition();
    // With bounce off the container is held at the end, so a position that no longer changes is
    // what ends the glide there.
    bool blocked = _inner->getPosition() == before;
    if (stopped || outside || blocked) {
      _gliding = false;
      // After a glide past an end, onAutoScrollEnded() waits until the slide back has finished.
      if (outside) startAutoScroll(clampToEnds(_inner->getPosition()), kBounceBackDuration);
      else onAutoScrollEnded();
    }
  }
}

// --- touches

Vec2 ScrollView::releaseVelocity() const {
  Vec2 sum;
  float earliest = _clock;
  for (const auto& move : _moves) {
    // A finger held still before lifting has its earlier moves skipped here, so it releases
    // without speed.
    if (_clock - move.time > kVelocityWindow) continue;
    sum += move.delta;
    earliest = std::min(earliest, move.time);
  }
  // The floor of 1/60 second avoids dividing by zero when the moves carry the current time. Three
  // moves of 6, the first made 0.05 seconds ago, give 18 / 0.05 = 360 per second.
  float span = std::max(_clock - earliest, 1.f / 60.f);
  return sum / span;
}

void ScrollView::beginDrag(const Vec2& worldPoint) {
  stopAutoScroll();
  _dragging = true;
  _touchStart = _lastTouch = worldPoint;
  _moves.clear();
}

void ScrollView::dragTo(const Vec2& worldPoint) {
  if (!_dragging) return;
  // Finger movement in the view's own space, so a scaled view scrolls 1:1.
  Vec2 delta = convertToNodeSpace(worldPoint) - convertToNodeSpace(_lastTouch);
  _lastTouch = worldPoint;
  moveInnerBy(delta);
  // Stores the finger's movement before masking and resistance; endDrag() applies the axis mask to
  // the resulting speed.
  _moves.push_back({delta, _clock});
  while (_moves.size() > 16) _moves.pop_front();
}

void ScrollView::endDrag(const Vec2& worldPoint) {
  if (!_dragging) return;
  // Must run while _dragging is still set, because dragTo() ignores calls after that.
  dragTo(worldPoint);
  _dragging = false;
  Vec2 inside = clampToEnds(_inner->getPosition());
  // Past an end the slide back takes precedence over inertia.
  if (inside != _inner->getPosition()) {
    startAutoScroll(inside, kBounceBackDuration);
    return;
  }
  Vec2 velocity = releaseVelocity();
  Vec2 mask = axisMask();
  velocity = {velocity.x * mask.x, velocity.y * mask.y};
  if (_inertiaEnabled && velocity.length() >= kStopSpeed) {
    _gliding = true;
    _glideVelocity = velocity;
  }
}

bool ScrollView::onTouchBegan(const Vec2& worldPoint) {
  if (!Widget::onTouchBegan(worldPoint)) return false;
  beginDrag(worldPoint);
  return true;
}

void ScrollView::onTouchMoved(const Vec2& worldPoint) {
  Widget::onTouchMoved(worldPoint);
  dragTo(worldPoint);
}

void ScrollView::onTouchEnded(const Vec2& worldPoint) {
  Widget::onTouchEnded(worldPoint);
  endDrag(worldPoint);
}

void ScrollView::onTouchCancelled(const Vec2& worldPoint) {
  Widget::onTouchCancelled(worldPoint);
  // A cancelled touch ends like a released one, so content pulled past an end still slides back.
  endDrag(worldPoint);
}

void ScrollView::cancelHeldTouch() {
  Widget::cancelHeldTouch();
  // A drag taken over from a child keeps going in the child's listener:
  // without this the content would follow a finger the view no longer takes.
  if (std::exchange(_trackingChild, false)) endDrag(_lastTouch);
}

void ScrollView::interceptTouchEvent(TouchPhase phase, Widget* sender, const Vec2& worldPoint) {
  switch (phase) {
    case TouchPhase::Began:
      // The touch is just watched at first and stays with the child until it has moved far enough.
      _trackingChild = true;
      _touchStart = worldPoint;
      break;
    case TouchPhase::Moved: {
      if (_trackingChild && !_dragging) {
        Vec2 moved = convertToNodeSpace(worldPoint) - convertToNodeSpace(_touchStart);
        Vec2 mask = axisMask();
        // Masking comes first, so moving 30 sideways in a vertical view leaves the touch with the
        // child.
        if (std::fabs(moved.x * mask.x) > kTakeOverDistance || std::fabs(moved.y * mask.y) > kTakeOverDistance) {
          sender->loseTouchToParent();
          // Starts at the first touch point, not the present one, so the dragTo() below applies
          // the whole distance so far and the content catches up with the finger.
          beginDrag(_touchStart);
        }
      }
      dragTo(worldPoint);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      _trackingChild = false;
      // Does nothing if the child kept the touch, since no drag was begun.
      endDrag(worldPoint);
      break;
  }
}

// --- drawing

void ScrollView::visit(DrawQueue& queue, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  AffineTransform world = getNodeToParentTransform().then(parentToWorld);
  const Size& size = getContentSize();
  if (_clippingEnabled) queue.pushClip(world.apply(Rect(0.f, 0.f, size.width, size.height)));
  Widget::visit(queue, parentToWorld);
  // The bar goes over the content, so after the children.
  if (_scrollBarEnabled && _scrollBarOpacity > 0 && (_dragging || _autoScrolling || _gliding))
    drawScrollBars(queue, world);
  if (_clippingEnabled) queue.popClip();
}

void ScrollView::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  if (_hasBackground) {
    PictureRenderer::Placement placement;
    placement.box = getContentSize();
    placement.stretch = true;
    _background.draw(queue, nodeToWorld, *this, placement);
  }
}

void ScrollView::drawScrollBars(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  const Size& view = getContentSize();
  const Size& inner = _inner->getContentSize();
  // Two opacities on a 0..255 scale are multiplied, so the product is divided by 255: 128 and 128
  // give 64.
  Color4B color{_scrollBarColor.r, _scrollBarColor.g, _scrollBarColor.b,
                static_cast<uint8_t>(_scrollBarOpacity * getDisplayedOpacity() / 255)};
  auto addBar = [&](Rect r) {
    Vec2 corners[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                       {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{nodeToWorld.apply(corners[i]), {}, color};
    queue.addQuad(nullptr, quad, BlendMode::Normal, getGlobalZOrder());
  };
  Vec2 position = _inner->getPosition();
  if (axisMask().y > 0.f && inner.height > view.height) {
    float track = view.height - 2.f * std::fabs(_scrollBarCorner.y);
    // The bar takes the same share of the track as the view does of the content, but at least
    // twice its own width. A track of 280 with a view of 300 over 1200 gives 70.
    float length = std::max(track * view.height / inner.height, _scrollBarWidth * 2.f);
    float t = std::clamp(-position.y / (inner.height - view.height), 0.f, 1.f);  // 0 shows the bottom
    // The bar travels over track minus length, so it stays inside the track at both extremes;
    // clamping t holds it there while content is pulled past an end.
    float y = std::fabs(_scrollBarCorner.y) + (track - length) * t;
    float x = view.width - _scrollBarCorner.x;
    addBar(Rect(x - _scrollBarWidth * 0.5f, y, _scrollBarWidth, length));
  }
  if (axisMask().x > 0.f && inner.width > view.width) {
    float track = view.width - 2.f * std::fabs(_scrollBarCorner.x);
    float length = std::max(track * view.width / inner.width, _scrollBarWidth * 2.f);
    // 0 shows the left edge and 1 the right, since x falls as the view moves right over the
    // content.
    float t = std::clamp(-position.x / (inner.width - view.width), 0.f, 1.f);
    float x = std::fabs(_scrollBarCorner.x) + (track - length) * t;
    float y = _scrollBarCorner.y;
    addBar(Rect(x, y - _scrollBarWidth * 0.5f, length, _scrollBarWidth));
  }
}

}  // namespace eng::ui
