/*
 * Checks which analytics reports a puzzle sends, and in what order, from its start to the opening
 * of its mini game. A recording SDK collects the reports and a scripted one takes the place of the
 * ads, so the test itself sends the interstitial's event that lets the puzzle go on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Director.h"
#include "game/ads/FirebaseAdMobManager.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"
#include "game/ads/sdk/ScriptedAdsSdk.h"
#include "game/puzzle/PuzzleFixture.h"

using sdk::AnalyticsReport;

namespace {

class PuzzleAnalyticsTest : public PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    sdk::AdsSdk::setCurrent(ads);
    FirebaseAdMobManager::getInstance()->resetForTests();
    sdk::AnalyticsSdk::setCurrent(analytics);
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    eng::NativeBridge::getInstance()->setNetworkOverride(true);
  }
  void TearDown() override {
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    // Taken out again after the reset, so later tests do not reach this fixture's recorder.
    sdk::AnalyticsSdk::setCurrent(nullptr);
    FirebaseAdMobManager::getInstance()->resetForTests();
    sdk::AdsSdk::setCurrent(nullptr);
    PuzzleFixture::TearDown();
  }

  std::shared_ptr<sdk::ScriptedAdsSdk> ads = std::make_shared<sdk::ScriptedAdsSdk>();
  std::shared_ptr<sdk::RecordingAnalyticsSdk> analytics = std::make_shared<sdk::RecordingAnalyticsSdk>();
};

TEST_F(PuzzleAnalyticsTest, ReportsThePuzzleItsEndAndTheGameItOpens) {
  openWrittenPuzzle("Bus");
  eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      FirebaseAdMobManager::kInterstitialEventName, "0");
  game().advance(0.4f);
  EXPECT_EQ(analytics->reports().size(), 4u);  // nothing more before the dispatch
  // Brings the total to 0.6 s. The fifth report, the mini game's start, therefore arrives between
  // 0.4 and 0.6 s after the event.
  game().advance(0.2f);
  EXPECT_EQ(analytics->reports(),
            (std::vector<AnalyticsReport>{AnalyticsReport::event("startPuzzle", "start Bus", "start Bus"),
                                          AnalyticsReport::screen("puzzle Bus", "puzzle Bus"),
                                          AnalyticsReport::event("endPuzzle", "end Bus", "end Bus"),
                                          AnalyticsReport::screen("mini Bus", "mini Bus"),
                                          AnalyticsReport::event("startMiniGame", "start mini Bus", "start mini Bus")}));
}

}  // namespace
