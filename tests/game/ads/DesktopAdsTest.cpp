#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/sdk/DesktopAdPlaceholders.h"
#include "game/ads/sdk/DesktopAdsSdk.h"

using namespace std::chrono_literals;

namespace {

// The desktop layer answers on its own thread after a short while, so
// these tests step frames until what they wait for happens (with a
// generous limit, so a slow machine does not fail them).
class DesktopAdsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    placeholders()->reset();
    sdk::DesktopAdsSdk::Options options;
    options.answerDelay = 5ms;
    options.interstitialTimeout = std::chrono::milliseconds(interstitialTimeoutMs);
    desktop = std::make_shared<sdk::DesktopAdsSdk>(options);
    sdk::AdsSdk::setCurrent(desktop);
    scene = eng::Scene::create();
    harness.runScene(scene);
    harness.step();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    desktop.reset();  // its thread has stopped: nothing more is posted
    eng::Director::getInstance()->getMainThreadQueue().clear();
    placeholders()->reset();
  }

  static sdk::DesktopAdPlaceholders* placeholders() { return sdk::DesktopAdPlaceholders::getInstance(); }

  // Frames as long as the real time that passed: the desktop layer answers
  // in real time, and the manager's show timeout counts frame time, so
  // fixed 0.02 s frames on a busy machine would reach that timeout before
  // the layer had a chance to answer.
  bool runUntil(const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + 20s;
    auto last = start;
    while (!done()) {
      auto now = std::chrono::steady_clock::now();
      if (now > deadline) return false;
      std::this_thread::sleep_for(1ms);
      now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      harness.step(dt);
      manager()->update(dt);
    }
    return true;
  }

  int interstitialTimeoutMs = 60000;
  std::shared_ptr<sdk::DesktopAdsSdk> desktop;
  eng::RefPtr<eng::Scene> scene;
};

TEST_F(DesktopAdsTest, BannerStripAppearsAtTheBottomAndGoesWhenHidden) {
  manager()->init(false);
  manager()->showBanner(true, 1);
  ASSERT_TRUE(runUntil([] { return placeholders()->getBanner() != nullptr; }));

  sdk::AdPlaceholderNode* banner = placeholders()->getBanner();
  EXPECT_EQ(banner->getParent(), static_cast<eng::Node*>(scene.get()));
  EXPECT_EQ(banner->getPosition(), (eng::Vec2{(1334.f - 640.f) / 2.f, 0.f}));
  EXPECT_EQ(banner->getContentSize(), (eng::Size{640.f, 100.f}));
  eng::DrawQueue queue;
  scene->visit(queue, eng::AffineTransform());
  EXPECT_GT(queue.vertices().size(), 2u * 4u) << "a panel, its border and the letters";

  manager()->showBanner(false, 0);
  ASSERT_TRUE(runUntil([] { return placeholders()->getBanner() == nullptr; }));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DesktopAdsTest, InterstitialPanelClosesWhenTheChildTapsIt) {
  manager()->init(false);
  ASSERT_TRUE(runUntil([] { return manager()->isInterstitialReady(); }));
  manager()->showInterstial();
  // The panel and the "covering the screen" event come from the desktop
  // thread as two separate hand-overs: wait for both before the tap.
  ASSERT_TRUE(runUntil([this] { return placeholders()->getInterstitial() != nullptr && !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{"1"});

  harness.tap(eng::Vec2{600.f, 300.f});
  ASSERT_TRUE(runUntil([this] { return events.size() == 2; }));
  EXPECT_EQ(events.back(), "0");
  EXPECT_EQ(placeholders()->getInterstitial(), nullptr);
  EXPECT_TRUE(runUntil([] { return manager()->isInterstitialReady(); })) << "a fresh one for next time";
}

class DesktopAdsTimeoutTest : public DesktopAdsTest {
 protected:
  void SetUp() override {
    interstitialTimeoutMs = 50;
    DesktopAdsTest::SetUp();
  }
};

TEST_F(DesktopAdsTimeoutTest, InterstitialPanelNobodyTapsClosesByItself) {
  manager()->init(false);
  ASSERT_TRUE(runUntil([] { return manager()->isInterstitialReady(); }));
  manager()->showInterstial();
  ASSERT_TRUE(runUntil([this] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"1", "0"}));
}

TEST_F(DesktopAdsTest, EmptyAdUnitIsRefusedWithAnError) {
  eng::DeploymentSettings settings = *eng::DeploymentSettings::current();
  settings.interstitialAdUnitId.clear();
  eng::DeploymentSettings::setCurrent(settings);
  manager()->init(false);
  ASSERT_TRUE(runUntil([] { return !manager()->isInitIntertial(); }));
  manager()->showInterstial();
  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_TRUE(harness.logs().contains(
      "ERROR: Initializing the interstitial ad failed with error code 4 and message \"No ad unit id\"."));
}

}  // namespace
