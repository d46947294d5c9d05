#include "engine/action/Follow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/View.h"

namespace eng {

RefPtr<Follow> Follow::create(Node* followed, const Rect& boundary) {
  return createWithOffset(followed, 0.f, 0.f, boundary);
}

RefPtr<Follow> Follow::createWithOffset(Node* followed, float offsetX, float offsetY, const Rect& boundary) {
  if (!followed) log("Follow: no node to follow; the action ends at once");
  return RefPtr<Follow>(new Follow(followed, Vec2{offsetX, offsetY}, boundary));
}

Follow::Follow(Node* followed, const Vec2& offset, const Rect& boundary)
    : _followed(followed), _offset(offset), _boundary(boundary) {}

namespace {
// The target coordinate that keeps [boundMin, boundMax] covering a view of
// `viewLength`; a boundary smaller than the view is centred.
float clampToBoundary(float value, float viewLength, float boundMin, float boundMax) {
  float low = viewLength - boundMax;  // the view's far edge on the boundary's far edge
  float high = -boundMin;             // the view's near edge on the boundary's near edge
  if (low > high) return (low + high) * 0.5f;
  return std::clamp(value, low, high);
}
}  // namespace

void Follow::step(float) {
  if (!_target || !_followed) return;
  const ViewState& v = view();
  Vec2 centre = v.visibleOrigin + Vec2{v.visibleSize.width * 0.5f, v.visibleSize.height * 0.5f};
  Vec2 position = centre + _offset - _followed->getPosition();
  if (_boundary.size.width > 0.f || _boundary.size.height > 0.f) {
    position.x = clampToBoundary(position.x, v.visibleSize.width, _boundary.getMinX(), _boundary.getMaxX());
    position.y = clampToBoundary(position.y, v.visibleSize.height, _boundary.getMinY(), _boundary.getMaxY());
  }
  _target->setPosition(position);
}

bool Follow::isDone() const { return !_followed || !_followed->isRunning(); }

}  // namespace eng
