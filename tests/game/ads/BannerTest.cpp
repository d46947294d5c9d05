/*
 * Drives the ad manager's banner through a scripted SDK that records the calls it receives, then
 * checks those calls, the log and the presentation state. Requests are made first and frames(n)
 * lets the scripted answers arrive, so the number of frames before a check decides which steps
 * have completed. The path runs from initialise through load to show; a show asked for too early
 * is kept as pending until the load has been requested, and a hide withdraws it.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"

using sdk::BannerPresentationState;
using sdk::ScriptedAnswer;
using sdk::ScriptedOutcome;

namespace {

class BannerTest : public AdsFixture {
 protected:
  // Started and its load requested: a show now shows at once.
  void startWithLoadRequested() {
    // ASSERT_TRUE expands to a plain return on failure, so a helper that uses it has to return
    // void.
    manager()->init(false);
    frames(2);
    ASSERT_TRUE(manager()->isBannerLoaded());
  }
  BannerPresentationState state() const { return manager()->getBannerView()->presentationState(); }
};

TEST_F(BannerTest, IsInitialisedOnceWithTheSettingsUnitAndStandardSize) {
  manager()->init(false);
  manager()->init(false);
  // front() pins the order as well as the text: nothing may reach the SDK before the banner's
  // initialise. The count below then proves that the second init did not repeat it.
  EXPECT_EQ(ads->calls().front(), std::string("banner.initialize ") + kBannerUnit + " 320x50");
  EXPECT_EQ(ads->countCalls(std::string("banner.initialize ") + kBannerUnit + " 320x50"), 1);
  EXPECT_TRUE(harness.logs().contains("Initializing the ad view."));
}

TEST_F(BannerTest, AskedForBeforeItsLoadIsShownAfterwardsAtTheLastPosition) {
  manager()->init(false);
  manager()->showBanner(true, 2);
  manager()->showBanner(true, 4);
  EXPECT_TRUE(manager()->isBannerShowPending());
  EXPECT_EQ(ads->countCalls("banner.show"), 0);

  frames(4);

  EXPECT_EQ(ads->countCalls("banner.moveTo 2"), 0);
  // At least one, not exactly one, because the manager may send the position more than once. What
  // matters is that the replaced position 2 is never sent.
  EXPECT_GE(ads->countCalls("banner.moveTo 4"), 1);
  EXPECT_EQ(ads->countCalls("banner.show"), 1);
  EXPECT_FALSE(manager()->isBannerShowPending());
  EXPECT_EQ(state(), BannerPresentationState::VisibleWithAd);
  EXPECT_TRUE(harness.logs().contains("show ad view"));
  EXPECT_TRUE(harness.logs().contains("The ad view's PresentationState has changed to 2."));
}

TEST_F(BannerTest, HiddenBeforeItsLoadNeverAppears) {
  manager()->init(false);
  manager()->showBanner(true, 1);
  // There is no banner on screen to hide yet; this call has to withdraw the pending show, or the
  // load would bring the banner up later.
  manager()->showBanner(false, 0);
  frames(4);
  EXPECT_EQ(ads->countCalls("banner.show"), 0);
  EXPECT_EQ(state(), BannerPresentationState::Hidden);
}

TEST_F(BannerTest, ShowThenHide) {
  startWithLoadRequested();
  manager()->showBanner(true, 1);
  frames(2);
  ASSERT_EQ(state(), BannerPresentationState::VisibleWithAd);
  // The box is centred on a screen 1334 wide, (1334 - 320) / 2 = 507, and 700 + 50 = 750 puts its
  // lower edge at the bottom of the screen.
  EXPECT_TRUE(harness.logs().contains("The ad view's BoundingBox has changed to (x: 507, y: 700, width: 320, height 50)."));

  manager()->showBanner(false, 0);
  frames(2);
  EXPECT_EQ(ads->countCalls("banner.hide"), 1);
  EXPECT_EQ(state(), BannerPresentationState::Hidden);
  EXPECT_FALSE(manager()->isBannerShown());
}

TEST_F(BannerTest, HiddenWhileItsShowIsStillOnTheWayEndsHidden) {
  startWithLoadRequested();
  manager()->showBanner(true, 1);  // the SDK has not answered yet
  manager()->showBanner(false, 0);
  // The show's answer arrives after the hide was requested, and the state must follow the last
  // request, not the last answer.
  frames(3);
  EXPECT_EQ(state(), BannerPresentationState::Hidden);
}

TEST_F(BannerTest, ShownTwiceIsMovedButShownOnce) {
  startWithLoadRequested();
  manager()->showBanner(true, 1);
  frames(2);
  // The banner is already visible, so this request may only move it; a second banner.show would
  // fail the count below.
  manager()->showBanner(true, 0);
  frames(2);
  EXPECT_EQ(ads->countCalls("banner.show"), 1);
  EXPECT_EQ(ads->countCalls("banner.moveTo 0"), 1);
}

TEST_F(BannerTest, PositionOutsideTheSixIsLoggedAndPutAtTheBottom) {
  startWithLoadRequested();
  manager()->showBanner(true, 9);
  // No frame is needed here: with the load already requested, the move is sent within showBanner,
  // with 9 replaced by 1.
  EXPECT_EQ(ads->countCalls("banner.moveTo 1"), 1);
  EXPECT_TRUE(harness.logs().contains("banner position 9 is not one of 0..5"));
}

TEST_F(BannerTest, LoadIsRequestedOnceAfterTheInitialiseSucceeded) {
  manager()->init(false);
  // Updates the manager without delivering any SDK answer, so the initialise is still open and no
  // load may follow from it.
  manager()->update(harness.frameTime());
  EXPECT_EQ(ads->countCalls("banner.load"), 0) << "the initialise has not completed";
  frames(5);
  EXPECT_EQ(ads->countCalls("banner.load"), 1);
  EXPECT_TRUE(harness.logs().contains("Loading the ad view."));
  EXPECT_TRUE(harness.logs().contains("Loading the ad banner view completed successfully."));
}

TEST_F(BannerTest, LoadFailureIsLoggedWithCodeAndMessage) {
  // Answers are scripted by step: the first entry is for the initialise and the second for the
  // load, so here only the load fails.
  ads->setBannerScript({{}, ScriptedAnswer{ScriptedOutcome::Fail, 6, "Network error"}, {}});
  manager()->init(false);
  frames(3);
  EXPECT_TRUE(harness.logs().contains(
      "ERROR: Loading the ad banner failed with error code 6 and message \"Network error\"."));
}

TEST_F(BannerTest, InitialiseThatFailsNeverLoads) {
  ads->setBannerScript({ScriptedAnswer{ScriptedOutcome::Fail, 4, "Bad unit"}, {}, {}});
  manager()->init(false);
  // This show stays pending for good, since the load it waits for is never requested.
  manager()->showBanner(true, 1);
  frames(5);
  EXPECT_EQ(ads->countCalls("banner.load"), 0);
  EXPECT_EQ(ads->countCalls("banner.show"), 0);
  EXPECT_TRUE(harness.logs().contains(
      "ERROR: Initializing the ad view failed with error code 4 and message \"Bad unit\"."));
}

}  // namespace
