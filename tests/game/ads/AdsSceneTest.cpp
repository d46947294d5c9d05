/*
 * Puts an ad-listening layer on a running headless scene and sends it custom events by name, the
 * way the ads code reaches it. A subclass counts the calls that would move the game on, so the
 * tests can tell storing a code from acting on it. The layer has to be on stage before an event is
 * dispatched, which the fixture sees to. The last code stays at -1 until a valid one arrives, so
 * -1 in an expectation means that nothing was taken.
 */
#include "game/ads/AdsScene.h"

#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace {

class CountingAdsScene : public AdsScene {
 public:
  void nextScene() override { ++nextSceneCalls; }
  int nextSceneCalls = 0;
};

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

struct AdsSceneTest : ::testing::Test {
  void SetUp() override {
    scene = eng::Scene::create();
    layer = eng::makeRef<CountingAdsScene>();
    scene->addChild(layer);
    harness.runScene(scene);
    harness.step();
    ASSERT_TRUE(layer->isRunning());
  }

  harness::Harness harness;
  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<CountingAdsScene> layer;
};

struct EventCase {
  const char* name;
  const char* event;
  const char* data;
  int lastAdEvent;
  int nextSceneCalls;
  const char* logLine;
};

class AdsSceneEventTest : public AdsSceneTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AdsSceneEventTest, StoresTheCodeAndGoesOnOnlyOnInterstitialZero) {
  const EventCase& c = GetParam();
  dispatcher()->dispatchCustomEvent(c.event, c.data);
  EXPECT_EQ(layer->getLastAdEvent(), c.lastAdEvent);
  EXPECT_EQ(layer->nextSceneCalls, c.nextSceneCalls);
  EXPECT_TRUE(harness.logs().contains(c.logLine)) << c.logLine;
}

// A reward "0" is stored but does not move on, unlike the interstitial "0". "0x" guards the
// parsing of the whole text: a reader content with the leading digit would store 0 and leave the
// scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSceneEventTest,
    ::testing::Values(
        EventCase{"InterstitialClosed", "interstialEvent", "0", 0, 1, "on Admob Interstitial event:0 "},
        EventCase{"InterstitialCovering", "interstialEvent", "1", 1, 0, "on Admob Interstitial event:1 "},
        EventCase{"RewardedVideo", "rewardedVideoEvent", "0", 0, 0, "on Admob RewardedVideo event:0 "},
        EventCase{"NotANumber", "interstialEvent", "zero", -1, 0, "has data \"zero\", not a code; ignored"},
        EventCase{"Empty", "interstialEvent", "", -1, 0, "has data \"\", not a code; ignored"},
        EventCase{"TrailingText", "interstialEvent", "0x", -1, 0, "has data \"0x\", not a code; ignored"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSceneTest, ListensOnlyWhileOnStage) {
  // Counted while the layer is on stage, so listeners that belong to others cancel out and the
  // difference is the layer's own two.
  size_t listening = dispatcher()->getListenerCount();
  layer->removeFromParent();
  EXPECT_EQ(dispatcher()->getListenerCount(), listening - 2);

  dispatcher()->dispatchCustomEvent("interstialEvent", "0");
  EXPECT_EQ(layer->nextSceneCalls, 0);
  EXPECT_EQ(layer->getLastAdEvent(), -1);
}

TEST_F(AdsSceneTest, ListensWithFixedPriorityOne) {
  // 0 belongs to the scene graph, so between -1 and 2 only 1 is left.
  std::vector<int> seen;
  auto before = eng::EventListenerCustom::create("interstialEvent",
                                                 [&](eng::EventCustom*) { seen.push_back(layer->getLastAdEvent()); });
  auto after = eng::EventListenerCustom::create("interstialEvent",
                                                [&](eng::EventCustom*) { seen.push_back(layer->getLastAdEvent()); });
  dispatcher()->addEventListenerWithFixedPriority(before, -1);
  // Lower numbers run first: the listener at -1 still sees the initial -1, the one at 2 sees the 1
  // the layer has just stored.
  dispatcher()->addEventListenerWithFixedPriority(after, 2);
  dispatcher()->dispatchCustomEvent("interstialEvent", "1");
  EXPECT_EQ(seen, (std::vector<int>{-1, 1}));
}

}  // namespace
