#pragma once
// A headless director with the scripted ads SDK in place of the desktop
// one, test ad units, and a record of every "interstialEvent" the scenes
// would see (with the thread it arrived on).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/scene/Director.h"
#include "game/ads/FirebaseAdMobManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/ScriptedAdsSdk.h"
#include "harness/Harness.h"

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr const char* kBannerUnit = "test-banner-unit";
  static constexpr const char* kInterstitialUnit = "test-interstitial-unit";
  static constexpr const char* kDeviceA = "0123456789abcdef0123456789abcdef";
  static constexpr const char* kDeviceB = "fedcba9876543210fedcba9876543210";

  void SetUp() override {
    _previousSettings = *eng::DeploymentSettings::current();
    eng::DeploymentSettings settings = _previousSettings;
    settings.bannerAdUnitId = kBannerUnit;
    settings.interstitialAdUnitId = kInterstitialUnit;
    settings.testDeviceIds = {kDeviceA, kDeviceB};
    eng::DeploymentSettings::setCurrent(settings);
    sdk::AdsSdk::setCurrent(ads);
    manager()->resetForTests();
    listenToInterstitialEvents();
  }

  void TearDown() override {
    manager()->resetForTests();
    sdk::AdsSdk::setCurrent(nullptr);
    eng::DeploymentSettings::setCurrent(_previousSettings);
  }

  static FirebaseAdMobManager* manager() { return FirebaseAdMobManager::getInstance(); }

  void listenToInterstitialEvents() {
    eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        FirebaseAdMobManager::kInterstitialEventName, [this](eng::EventCustom* event) {
          events.push_back(event->getData());
          eventThreads.push_back(std::this_thread::get_id());
        });
  }

  // The SDK answers what is due, then one frame runs (main-thread queue
  // first) and the manager takes its per-frame step.
  void frame() {
    ads->deliver();
    harness.step();
    manager()->update(harness.frameTime());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // Started, initialised and loaded: the next show shows.
  void startWithReadyInterstitial() {
    manager()->init(false);
    frames(4);
    ASSERT_TRUE(manager()->isInterstitialReady());
  }

  harness::Harness harness;
  std::shared_ptr<sdk::ScriptedAdsSdk> ads = std::make_shared<sdk::ScriptedAdsSdk>();
  std::vector<std::string> events;
  std::vector<std::thread::id> eventThreads;

 private:
  eng::DeploymentSettings _previousSettings;
};
