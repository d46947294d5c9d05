// GameManager's facade for ads and analytics. Every ad is gated on the
// network and the ad switch; every analytics report is dropped while the
// device is offline.

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "game/ads/FirebaseAdMobManager.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/app/GameManager.h"

namespace {

constexpr bool kRewardedVideoEnabled = false;

}  // namespace

void GameManager::initFirebase() {
  eng::log("initFirebase");
  // Where nothing leaves the device neither service is even started: no
  // ad is requested or drawn, no report is recorded.
  if (!eng::DeploymentSettings::current()->networkAllowed()) return;
  // Without network or with ads switched off no ad is made at all, so no
  // ad request leaves the device; a later puzzle tries again.
  if (isConnectedInternet() && getIsValidateForAndroid())
    FirebaseAdMobManager::getInstance()->init(kRewardedVideoEnabled);
  FirebaseAnalyticsManager::getInstance()->init();
}

void GameManager::showBanner(int position) {
  // isConnectedInternet() is false where nothing leaves the device.
  if (isConnectedInternet() && getIsValidateForAndroid())
    FirebaseAdMobManager::getInstance()->showBanner(true, position);
}

void GameManager::hideBanners() { FirebaseAdMobManager::getInstance()->showBanner(false, 0); }

void GameManager::showInterstial() {
  if (isConnectedInternet() && getIsValidateForAndroid())
    FirebaseAdMobManager::getInstance()->showInterstial();
  else
    FirebaseAdMobManager::getInstance()->dispatchAdmodIntertialEvent(0);
}

void GameManager::update(float dt) { FirebaseAdMobManager::getInstance()->update(dt); }

void GameManager::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  if (isConnectedInternet()) FirebaseAnalyticsManager::getInstance()->setCurrentScreen(screenName, screenClass);
}

void GameManager::setLogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  if (isConnectedInternet()) FirebaseAnalyticsManager::getInstance()->setLogEvent(name, parameterName, value);
}
