// The home scene on every screen shape. The document is drawn for 1334 x 750
// and centred; on wide phones (down to 1334 x 572) a centred document would
// put the carousel over the settings gear and the more-games strip, and the
// sun off the top of the screen. So the document is lifted until the
// carousel clears the bottom bar, the sun comes down until it is whole, and
// the carousel shrinks just enough to leave a finger's room for the sun
// above it.
#include <algorithm>

#include "engine/scene/NodePath.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "game/home/ChooseScene.h"
#include "game/home/MoreGamePanel.h"

namespace {

constexpr float kBarGap = 5.f;              // between the bottom bar and the carousel
constexpr float kSunRadius = 110.f;         // the sun's rays reach this far from its centre
constexpr float kSunMargin = 4.f;          // between the rays and the top of the screen
constexpr float kFingerRoom = 102.f;        // a touch target's least size, and a little
constexpr float kSmallestCarousel = 0.8f;   // the vehicles stay big enough to recognise

}  // namespace

float ChooseScene::bottomBarTop() const {
  float top = 0.f;
  // The bar's own origin ends at the bottom of the screen once it has slid in.
  if (eng::Node* gear = eng::findNodeByPath(_bottomNode, "bottom/setting"))
    top = gear->getParent()->getPositionY() + gear->getBoundingBox().getMaxY();
  if (_moreGamePanel) top = std::max(top, _moreGamePanel->getPositionY() + _moreGamePanel->getContentSize().height);
  return top + kBarGap;
}

void ChooseScene::fitToScreen() {
  if (!_pageView || !_rootNode) return;
  const float lift = std::max(0.f, bottomBarTop() - _rootNode->convertToWorldSpace(_pageView->getPosition()).y);
  _rootNode->setPositionY(_rootNode->getPositionY() + lift);
  // The sky stays where the screen is, and so does the settings column.
  if (eng::Node* bg = _rootNode->getChildByName("Bg")) bg->setPositionY(bg->getPositionY() - lift);
  if (_btnShare && _btnSetting) layOutColumn();

  // The whole sun shows, rising from behind the hills on short screens.
  if (_sun) {
    const float overTheTop = _sun->convertToWorldSpace({0.f, 0.f}).y + kSunRadius + kSunMargin - _visibleSize.height;
    if (overTheTop > 0.f) _sun->setPositionY(_sun->getPositionY() - overTheTop);
  }

  const float carouselBottom = _rootNode->convertToWorldSpace(_pageView->getPosition()).y;
  const eng::Size page = _pageView->getContentSize();
  float roomAbove = _visibleSize.height;
  if (_sun) roomAbove = std::min(roomAbove, _sun->convertToWorldSpace({0.f, 0.f}).y + kSunRadius) - kFingerRoom;
  const float scale = std::clamp((roomAbove - carouselBottom) / page.height, kSmallestCarousel, 1.f);
  // Shrunk about its bottom centre, so the vehicles stay on the road.
  _pageView->setScale(scale);
  _pageView->setPositionX(_pageView->getPositionX() + page.width * (1.f - scale) / 2.f);
  placeArrows();
  fitSunHitArea(carouselBottom + page.height * scale);
}

void ChooseScene::fitSunHitArea(float carouselTop) {
  if (!_sun || !_sunHitArea) return;
  // The sun's disc, less what lies off the screen or over the carousel
  // (which would take the touch).
  const eng::Vec2 centre = _sun->convertToWorldSpace({0.f, 0.f});
  const float bottom = std::max(centre.y - kSunRadius, carouselTop + 1.f);
  const float top = std::min(centre.y + kSunRadius, _visibleSize.height);
  const float left = std::max(centre.x - kSunRadius, 0.f);
  const float right = std::min(centre.x + kSunRadius, _visibleSize.width);
  const eng::Size picture = _sunHitArea->getContentSize();
  if (top <= bottom || right <= left || picture.width <= 0.f || picture.height <= 0.f) {
    _sunHitArea->setVisible(false);
    return;
  }
  _sunHitArea->setScale((right - left) / picture.width, (top - bottom) / picture.height);
  _sunHitArea->setPosition(_sun->convertToNodeSpace({(left + right) / 2.f, (bottom + top) / 2.f}));
}
