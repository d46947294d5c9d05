/*
 * Listens for the interstitial and rewarded-video events between onEnter() and onExit(). Both
 * handlers read the event's data with parseCode(), ignore it if it is no number and otherwise keep
 * it in _lastAdEvent; only the interstitial handler goes on to nextScene().
 */
#include "game/ads/AdsScene.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/ads/FirebaseAdMobManager.h"

void AdsScene::onEnter() {
  eng::Layer::onEnter();
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  _interstitialListener = eng::EventListenerCustom::create(
      FirebaseAdMobManager::kInterstitialEventName, [this](eng::EventCustom* event) { onAdmobInterstitialEvent(event); });
  dispatcher->addEventListenerWithFixedPriority(_interstitialListener, kListenerPriority);
  _rewardedVideoListener = eng::EventListenerCustom::create(
      kRewardedVideoEventName, [this](eng::EventCustom* event) { onAdmobRewardedVideoEvent(event); });
  dispatcher->addEventListenerWithFixedPriority(_rewardedVideoListener, kListenerPriority);
}

void AdsScene::onExit() {
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // The listeners capture this, so they are removed when the layer leaves the stage.
  if (_interstitialListener) dispatcher->removeEventListener(_interstitialListener);
  if (_rewardedVideoListener) dispatcher->removeEventListener(_rewardedVideoListener);
  _interstitialListener = nullptr;
  _rewardedVideoListener = nullptr;
  eng::Layer::onExit();
}

bool AdsScene::parseCode(const eng::EventCustom* event, int& code) {
  const std::string& data = event->getData();
  // strtol() leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(data.c_str(), &end, 10);
  // The whole string must be used up: "12x" stops at the x and is refused. Empty data needs its
  // own test, since there the end pointer equals the start. The int limits matter where long is
  // wider than int.
  if (data.empty() || end != data.c_str() + data.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    eng::log("ad event \"%s\" has data \"%s\", not a code; ignored", event->getEventName().c_str(), data.c_str());
    return false;
  }
  code = static_cast<int>(value);
  return true;
}

void AdsScene::onAdmobInterstitialEvent(eng::EventCustom* event) {
  int code = 0;
  if (!parseCode(event, code)) return;
  eng::log("on Admob Interstitial event:%d ", code);
  _lastAdEvent = code;
  // Called after _lastAdEvent is stored, so an override of nextScene() can read the code.
  if (code == 0) nextScene();
}

void AdsScene::onAdmobRewardedVideoEvent(eng::EventCustom* event) {
  int code = 0;
  if (!parseCode(event, code)) return;
  eng::log("on Admob RewardedVideo event:%d ", code);
  _lastAdEvent = code;
}

void AdsScene::nextScene() {}
