/*
 * Runs the puzzle's ad and analytics calls through GameManager, with the network state forced on
 * or off and both SDKs replaced by recording ones. GameManager decides whether a request goes on
 * to the ad manager or the analytics SDK. The scene hears about an interstitial through events:
 * "1" means an ad covers the screen and it must wait, "0" means it may go on. When ads are
 * refused, the "0" must come at once, or the puzzle would be stuck at its end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../engine/platform/TempDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"
#include "game/app/GameManager.h"

using sdk::AnalyticsReport;

namespace {

// GameManager as the puzzle uses it, online or offline. The ad switch is
// whatever a fresh start leaves (stored switch off, then the date rule).
class GameManagerAdsTest : public AdsFixture {
 protected:
  // The managers and the store are singletons that outlive a test, so each is put back to a fresh
  // state here. The writable path is changed before the store is destroyed, so the store's next
  // instance is created with the test's own directory in place.
  void SetUp() override {
    AdsFixture::SetUp();
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    eng::KeyValueStore::destroyInstance();
    GameManager::resetForTests();
    sdk::AnalyticsSdk::setCurrent(analytics);
    FirebaseAnalyticsManager::getInstance()->resetForTests();
  }
  // The store is destroyed before the writable path is put back, and the base fixture is torn down
  // last, since it was set up first.
  void TearDown() override {
    eng::NativeBridge::getInstance()->reset();
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    sdk::AnalyticsSdk::setCurrent(nullptr);
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
    AdsFixture::TearDown();
  }

  // Forces the answer of the network test, so the results do not depend on the machine's own
  // connection.
  void setOnline(bool online) { eng::NativeBridge::getInstance()->setNetworkOverride(online); }
  static GameManager* gm() { return GameManager::getInstance(); }

  // The puzzle's frame: the SDK answers, the director runs, the puzzle
  // steps the ad manager through GameManager.
  void puzzleFrames(int count) {
    for (int i = 0; i < count; ++i) {
      ads->deliver();
      harness.step();
      gm()->update(harness.frameTime());
    }
  }

  // The reports a Bus puzzle and game send.
  static void sendBusReports() {
    // The analytics test compares these six reports word for word and in this order, so a change
    // here needs the same change in its list.
    gm()->setLogEvent("startPuzzle", "start Bus", "start Bus");
    gm()->setCurrentScreen("puzzle Bus", "puzzle Bus");
    gm()->setLogEvent("endPuzzle", "end Bus", "end Bus");
    gm()->setCurrentScreen("mini Bus", "mini Bus");
    gm()->setLogEvent("startMiniGame", "start mini Bus", "start mini Bus");
    gm()->setLogEvent("endMiniGame", "end mini Bus", "end mini Bus");
  }

  std::shared_ptr<sdk::RecordingAnalyticsSdk> analytics = std::make_shared<sdk::RecordingAnalyticsSdk>();

 private:
  // As a member it outlives TearDown, so the directory still exists while the store is being
  // destroyed.
  eng::test::TempDirectory _dir;
};

TEST_F(GameManagerAdsTest, AdSwitchOffOnADayTheDateRuleRefusesIsLikeOffline) {
  setOnline(true);
  // 2018-07-10: month and day both at or below the rule's limits.
  GameManager::setLocalDateSource([] {
    std::tm day{};
    // tm_year counts from 1900 and tm_mon from 0, so 118 and 6 stand for July 2018.
    day.tm_year = 118;
    day.tm_mon = 6;
    day.tm_mday = 10;
    return day;
  });
  // Proves that the switch is really off, so the missing ads below come from the switch and not
  // from the network, which is on.
  ASSERT_FALSE(gm()->getIsValidateForAndroid());
  gm()->initFirebase();
  gm()->showBanner(1);
  puzzleFrames(5);
  gm()->hideBanners();
  gm()->showInterstial();
  // The date source belongs to the class and not to an instance, so it is put back before the test
  // ends.
  GameManager::setLocalDateSource(nullptr);

  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_EQ(ads->countCalls("banner.show"), 0);
  EXPECT_EQ(ads->countCalls("banner.load"), 0);
}

TEST_F(GameManagerAdsTest, OfflinePuzzleFlowsStraightOnWithoutAnyAdRequest) {
  setOnline(false);
  gm()->initFirebase();
  gm()->showBanner(1);
  puzzleFrames(5);
  gm()->hideBanners();
  gm()->showInterstial();

  EXPECT_EQ(events, std::vector<std::string>{"0"}) << "at once, without a frame";
  puzzleFrames(5);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ads->calls().empty()) << ads->calls().front();
  EXPECT_TRUE(harness.logs().contains("initFirebase"));
  // Being offline holds back the ad requests, but analytics is started all the same.
  EXPECT_TRUE(FirebaseAnalyticsManager::getInstance()->isStarted());
}

TEST_F(GameManagerAdsTest, OnlinePuzzleShowsTheBannerAtTheBottomAndAnInterstitialAtTheEnd) {
  setOnline(true);
  gm()->initFirebase();
  gm()->showBanner(1);
  // The banner was asked for before its load; these frames carry it through initialise, load and
  // show.
  puzzleFrames(6);
  EXPECT_EQ(ads->countCalls("banner.show"), 1);
  EXPECT_GE(ads->countCalls("banner.moveTo 1"), 1);
  EXPECT_EQ(manager()->getBannerView()->presentationState(), sdk::BannerPresentationState::VisibleWithAd);

  gm()->hideBanners();
  gm()->showInterstial();
  // Both the hide and the show reach the SDK within the calls above, before any frame is run.
  EXPECT_EQ(ads->countCalls("banner.hide"), 1);
  EXPECT_EQ(ads->countCalls("interstitial.show"), 1);
  EXPECT_TRUE(events.empty()) << "the puzzle waits for the ad";

  // These frames bring the "1" before the ad is closed, so that the "0" from closing it comes
  // second.
  puzzleFrames(2);
  ads->closeInterstitial();
  puzzleFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"1", "0"}));
}

TEST_F(GameManagerAdsTest, RepeatedInitFirebaseIsHarmless) {
  setOnline(true);
  gm()->initFirebase();
  puzzleFrames(4);
  // By now the first start has run its course, so this checks that a finished initialise is not
  // repeated either, and that the banner is not loaded again.
  gm()->initFirebase();
  puzzleFrames(4);
  EXPECT_EQ(ads->countCalls(std::string("banner.initialize ") + kBannerUnit + " 320x50"), 1);
  EXPECT_EQ(ads->countCalls(std::string("interstitial.initialize ") + kInterstitialUnit), 1);
  EXPECT_EQ(ads->countCalls("banner.load"), 1);
}

TEST_F(GameManagerAdsTest, GoingOfflineStopsNewAdsButTheSceneStillGoesOn) {
  setOnline(true);
  gm()->initFirebase();
  puzzleFrames(4);
  // With an ad ready, the "0" below can only come from being offline and not from a missing ad.
  ASSERT_TRUE(manager()->isInterstitialReady());

  setOnline(false);
  gm()->showInterstial();
  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_EQ(ads->countCalls("interstitial.show"), 0);
}

TEST_F(GameManagerAdsTest, AnalyticsIsDroppedOfflineAndSentOnlineExactly) {
  setOnline(false);
  sendBusReports();
  EXPECT_TRUE(analytics->reports().empty());

  setOnline(true);
  sendBusReports();
  // Exactly six reports: those sent while offline were dropped, not stored up and sent once the
  // network was back.
  EXPECT_EQ(analytics->reports(), (std::vector<AnalyticsReport>{
                                      AnalyticsReport::event("startPuzzle", "start Bus", "start Bus"),
                                      AnalyticsReport::screen("puzzle Bus", "puzzle Bus"),
                                      AnalyticsReport::event("endPuzzle", "end Bus", "end Bus"),
                                      AnalyticsReport::screen("mini Bus", "mini Bus"),
                                      AnalyticsReport::event("startMiniGame", "start mini Bus", "start mini Bus"),
                                      AnalyticsReport::event("endMiniGame", "end mini Bus", "end mini Bus"),
                                  }));
}

}  // namespace
