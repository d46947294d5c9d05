/*
 * Turns presentation changes into nodes on the running scene. A show creates the node if there is
 * none, attaches it and then places it or gives it a touch listener; a hide detaches and forgets
 * it. A tap only asks the SDK to close: the panel itself goes when the resulting hidden state
 * comes back through apply().
 */
#include "game/ads/sdk/DesktopAdPlaceholders.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/DesktopAdsSdk.h"

namespace sdk {

namespace {

constexpr eng::Color4B kBannerFill{40, 90, 200, 255};
constexpr eng::Color4B kInterstitialFill{20, 30, 60, 235};

// Gives the banner's lower left corner. With 1334 x 750 visible, Top is ((1334 - 640) / 2, 750 -
// 100) = (347, 650).
eng::Vec2 bannerOrigin(AdPosition position, const eng::Size& visible) {
  const float w = DesktopAdPlaceholders::kBannerWidth, h = DesktopAdPlaceholders::kBannerHeight;
  const float centre = (visible.width - w) / 2.f, right = visible.width - w, top = visible.height - h;
  switch (position) {
    case AdPosition::Top: return {centre, top};
    case AdPosition::Bottom: return {centre, 0.f};
    case AdPosition::TopLeft: return {0.f, top};
    case AdPosition::TopRight: return {right, top};
    case AdPosition::BottomLeft: return {0.f, 0.f};
    case AdPosition::BottomRight: return {right, 0.f};
  }
  // Reached only by a value outside the enum, which is treated as Bottom.
  return {centre, 0.f};
}

// Puts `node` on top of the running scene, moving it there from an
// earlier scene if needed. False when no scene runs.
bool attachToRunningScene(eng::Node* node) {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (!scene) return false;
  if (node->getParent() != scene) {
    // Holds a reference across the move, since the old parent gives up its own before the new
    // scene takes one.
    eng::RefPtr<eng::Node> keep = node;
    node->removeFromParent(false);
    scene->addChild(node);
  }
  return true;
}

}  // namespace

DesktopAdPlaceholders* DesktopAdPlaceholders::getInstance() {
  static DesktopAdPlaceholders* instance = new DesktopAdPlaceholders();
  return instance;
}

void DesktopAdPlaceholders::apply(const AdPresentationChange& change) {
  if (change.isBanner) {
    if (change.state == static_cast<int>(BannerPresentationState::Hidden))
      remove(_banner);
    else
      showBanner(change.position);
  } else {
    if (change.state == static_cast<int>(InterstitialPresentationState::CoveringUI))
      showInterstitial();
    else
      remove(_interstitial);
  }
}

void DesktopAdPlaceholders::showBanner(AdPosition position) {
  if (!_banner) {
    _banner = AdPlaceholderNode::create({kBannerWidth, kBannerHeight}, kBannerFill);
    _banner->setGlobalZOrder(kGlobalZ);
  }
  // Without a running scene the node is kept but not shown; the next show request tries again.
  if (!attachToRunningScene(_banner)) return;
  _banner->setPosition(bannerOrigin(position, eng::Director::getInstance()->getVisibleSize()));
}

void DesktopAdPlaceholders::showInterstitial() {
  if (!_interstitial) {
    // The size is measured only here. Since remove() drops the node, the next interstitial
    // measures the screen afresh.
    _interstitial = AdPlaceholderNode::create(eng::Director::getInstance()->getVisibleSize(), kInterstitialFill);
    _interstitial->setGlobalZOrder(kGlobalZ + 1.f);
  }
  if (!attachToRunningScene(_interstitial)) return;
  // While the panel is up it takes every touch; a tap closes it.
  auto listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Claiming the touch is what makes onTouchEnded arrive for it.
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  listener->onTouchEnded = [](eng::Touch*, eng::Event*) {
    // Another kind of SDK may be current by now; the cast then gives null and the tap does
    // nothing.
    if (auto desktop = std::dynamic_pointer_cast<DesktopAdsSdk>(AdsSdk::current())) desktop->closeInterstitial();
  };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // A repeated covering state finds the same node, so its earlier listener is removed first to
  // keep one tap from being handled twice.
  dispatcher->removeEventListenersForTarget(_interstitial);
  dispatcher->addEventListenerWithSceneGraphPriority(listener, _interstitial);
}

// Takes the member by reference so that clearing it also makes the getter return nullptr. Removing
// an absent placeholder is harmless.
void DesktopAdPlaceholders::remove(eng::RefPtr<AdPlaceholderNode>& node) {
  if (node) node->removeFromParent(true);
  node = nullptr;
}

void DesktopAdPlaceholders::reset() {
  remove(_banner);
  remove(_interstitial);
}

}  // namespace sdk
