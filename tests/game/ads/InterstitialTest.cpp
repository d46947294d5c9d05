/*
 * Checks that an interstitial never leaves the scene waiting, whatever the SDK answers. An ad goes
 * through initialise, load and show; init starts the chain, and the later steps follow as answers
 * are delivered and frames run. After showInterstial the scene gets "1" while the ad covers the
 * screen and "0" when it may go on, and the "0" comes at once if no ad can be shown. Scripts make
 * a step fail or hang, and a test may hold answers back or deliver them on another thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "game/ads/AdsFixture.h"

using sdk::ScriptedAdScript;
using sdk::ScriptedAnswer;
using sdk::ScriptedOutcome;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class InterstitialTest : public AdsFixture {};

TEST_F(InterstitialTest, NotYetLoadedGivesZeroAtOnceAndShowsNothing) {
  manager()->init(false);  // initialise answered, load still on its way
  manager()->showInterstial();

  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_EQ(ads->countCalls("interstitial.show"), 0);
}

TEST_F(InterstitialTest, ShownAdTellsTheSceneWhenTheChildClosesIt) {
  startWithReadyInterstitial();

  manager()->showInterstial();
  EXPECT_EQ(ads->countCalls("interstitial.show"), 1);
  frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"1"});  // covering the screen: wait

  ASSERT_TRUE(ads->closeInterstitial());
  frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"1", "0"}));
  EXPECT_TRUE(harness.logs().contains("InterstitialAd PresentationState has changed to 1."));
  EXPECT_TRUE(harness.logs().contains("InterstitialAd PresentationState has changed to 0."));
}

TEST_F(InterstitialTest, AfterOneIsClosedAFreshOneLoadsForNextTime) {
  startWithReadyInterstitial();
  manager()->showInterstial();
  frames(2);
  ads->closeInterstitial();
  frames(2);

  EXPECT_TRUE(harness.logs().contains("Reinitializing the interstitial ad."));
  frames(4);
  // A closed ad is not shown again: the manager initialises and loads a new one, so both counts go
  // from 1 to 2.
  EXPECT_EQ(ads->countCalls(std::string("interstitial.initialize ") + kInterstitialUnit), 2);
  EXPECT_EQ(ads->countCalls("interstitial.load"), 2);
  ASSERT_TRUE(manager()->isInterstitialReady());

  // Drops the "1" and "0" of the first ad, so the check below sees only what the second one
  // reports.
  events.clear();
  manager()->showInterstial();
  frames(2);
  EXPECT_EQ(ads->countCalls("interstitial.show"), 2);
  EXPECT_EQ(events, std::vector<std::string>{"1"});
}

TEST_F(InterstitialTest, SecondShowOfTheSameAdGoesOnAtOnce) {
  startWithReadyInterstitial();
  manager()->showInterstial();
  frames(2);
  events.clear();

  // The ad is still on screen. The manager must answer "0" itself without a second call to the
  // SDK.
  manager()->showInterstial();

  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_EQ(ads->countCalls("interstitial.show"), 1);
}

TEST_F(InterstitialTest, CompletionOnTheSdkThreadIsHandledOnTheMainThread) {
  manager()->init(false);
  ads->deliverOnOtherThread();  // the initialise completes on the SDK's thread
  EXPECT_EQ(ads->countCalls("interstitial.load"), 0) << "the load must wait for the main thread";
  // The step runs what the SDK's thread handed over to the main thread, and only then is the load
  // requested.
  harness.step();
  EXPECT_EQ(ads->countCalls("interstitial.load"), 1);

  ads->deliverOnOtherThread();
  // No step is run before this: the manager's update alone has to notice that the load has
  // completed.
  manager()->update(harness.frameTime());
  ASSERT_TRUE(manager()->isInterstitialReady());
  manager()->showInterstial();
  ads->deliverOnOtherThread();  // the listener hears "covering" on the SDK's thread
  EXPECT_TRUE(events.empty());
  harness.step();
  ASSERT_EQ(events, std::vector<std::string>{"1"});
  // The listener may touch the scene, so the event has to arrive on the thread that runs the test
  // and the director, not on the one that delivered the answer.
  EXPECT_EQ(eventThreads[0], std::this_thread::get_id());
}

// One way for the initialise or the load to go wrong, with the log line it leaves and whether a
// later init may begin again. A failed step is over and can be started afresh; a hanging one still
// counts as under way, so a later init must not start a second.
struct FailureCase {
  const char* name;
  ScriptedAdScript script;
  const char* logLine;  // nullptr: nothing logged
  bool startsOverOnNextInit;
};

class InterstitialFailureTest : public AdsFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InterstitialFailureTest, NeverKeepsTheSceneWaiting) {
  const FailureCase& c = GetParam();
  ads->setInterstitialScript(c.script);
  manager()->init(false);
  // Enough frames for a scripted failure to arrive, so the show below meets an ad that has already
  // failed or is still hanging.
  frames(6);

  manager()->showInterstial();
  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_EQ(ads->countCalls("interstitial.show"), 0);
  if (c.logLine) {
    EXPECT_TRUE(harness.logs().contains(c.logLine));
  }

  // Clears the script, so the second init is not answered with the failure under test.
  ads->setInterstitialScript({});
  manager()->init(false);
  // The count covers the whole test: 2 is the first initialise plus a fresh one, 1 means that the
  // second init did nothing here.
  EXPECT_EQ(ads->countCalls(std::string("interstitial.initialize ") + kInterstitialUnit),
            c.startsOverOnNextInit ? 2 : 1);
}

// Named answers, not `{}`: GCC 12 at -O3 warns falsely (-Wmaybe-uninitialized)
// on a braced script whose answers are value-initialised in place.
const ScriptedAnswer kSucceeds;
// The code 3 and the message "No fill" come back in the log lines expected below.
const ScriptedAnswer kFails{ScriptedOutcome::Fail, 3, "No fill"};
const ScriptedAnswer kHangs{ScriptedOutcome::Hang};

// The last argument names each case after its name field. GoogleTest wants such names to be unique
// and made of letters and digits, so a new case must not have spaces or dashes in its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialFailureTest,
    ::testing::Values(
        FailureCase{"InitialiseFails", {kFails, kSucceeds, kSucceeds},
                    "ERROR: Initializing the interstitial ad failed with error code 3 and message \"No fill\".", true},
        FailureCase{"InitialiseHangs", {kHangs, kSucceeds, kSucceeds}, nullptr, false},
        FailureCase{"LoadFails", {kSucceeds, kFails, kSucceeds}, "ERROR: Action failed with error code 3 and message \"No fill\".", true},
        FailureCase{"LoadHangs", {kSucceeds, kHangs, kSucceeds}, "Loading the interstitial ad.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, LoadFailureIsLogged) {
  ads->setInterstitialScript({kSucceeds, kFails, kSucceeds});
  manager()->init(false);
  frames(3);
  EXPECT_TRUE(harness.logs().contains("Loading the interstitial ad failed."));
  // The failed load takes this flag back, and that is what a later init needs to begin again.
  EXPECT_FALSE(manager()->isInitIntertial());
}

TEST_F(InterstitialTest, ShowThatFailsStillLetsTheSceneGoOn) {
  ads->setInterstitialScript({kSucceeds, kSucceeds, kFails});
  startWithReadyInterstitial();
  manager()->showInterstial();
  // The SDK has taken the show but not yet answered, so the scene must not have been told anything
  // so far.
  EXPECT_TRUE(events.empty());

  frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"0"});
  EXPECT_TRUE(harness.logs().contains("ERROR: Showing the interstitial ad failed with error code 3"));
  // Further frames would reveal a second "0", which would make the scene go on twice.
  frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"0"}) << "exactly one go-on";
}

TEST_F(InterstitialTest, ShowThatNeverFinishesIsGivenUpAfterTheTimeout) {
  ads->setInterstitialScript({kSucceeds, kSucceeds, kHangs});
  startWithReadyInterstitial();
  manager()->showInterstial();

  int framesWaited = 0;
  // The limit of 1000 frames ends the loop even if the timeout never comes; the check after it
  // then fails instead of hanging the run.
  while (events.empty() && framesWaited < 1000) {
    frame();
    ++framesWaited;
  }
  ASSERT_EQ(events, std::vector<std::string>{"0"});
  // The timeout counts frame time and not real time, so frames times frame length gives the wait.
  // At 0.02 s a frame, the tolerance of 0.1 s is five frames either way.
  EXPECT_NEAR(framesWaited * harness.frameTime(), FirebaseAdMobManager::kShowTimeoutSeconds, 0.1f);
  frames(10);
  EXPECT_EQ(events, std::vector<std::string>{"0"}) << "exactly one go-on";
}

TEST_F(InterstitialTest, AShowAnsweredAfterTheSceneWentOnCoversNothing) {
  startWithReadyInterstitial();
  std::vector<int> interstitialStates;
  // Watches the SDK itself, because the events say nothing about an ad the manager has already let
  // go of. The state is a plain number shared by both kinds of ad, so banner changes are filtered
  // out first.
  ads->setPresentationObserver([&](const sdk::AdPresentationChange& change) {
    if (!change.isBanner) interstitialStates.push_back(change.state);
  });
  manager()->showInterstial();
  // The SDK holds its answer back until the manager has given up and let
  // go of that ad.
  for (float waited = 0; waited < FirebaseAdMobManager::kShowTimeoutSeconds + 0.5f; waited += harness.frameTime()) {
    // Steps and updates by hand rather than through frames(), which would deliver the answer this
    // test holds back. The extra half second makes sure the timeout has passed.
    harness.step();
    manager()->update(harness.frameTime());
  }
  ASSERT_EQ(events, std::vector<std::string>{"0"});
  frames(4);  // the late answer arrives
  EXPECT_EQ(std::count(interstitialStates.begin(), interstitialStates.end(),
                       static_cast<int>(sdk::InterstitialPresentationState::CoveringUI)),
            0);
}

TEST_F(InterstitialTest, AdRequestIsTaggedForChildrenAndCarriesTheTestDevices) {
  startWithReadyInterstitial();
  sdk::AdRequest request = ads->lastRequest();

  EXPECT_EQ(request.childDirectedTreatment, sdk::ChildDirectedTreatment::Tagged);
  EXPECT_EQ(request.testDeviceIds, (std::vector<std::string>{kDeviceA, kDeviceB}));
  EXPECT_EQ(request.keywords, (std::vector<std::string>{"AdMob", "C++", "Fun"}));
  // Stops the test here when the list is empty, since the next line reads its first entry.
  ASSERT_EQ(request.extras.size(), 1u);
  EXPECT_EQ(request.extras[0], (std::pair<std::string, std::string>{"the_name_of_an_extra", "the_value_for_that_extra"}));
  EXPECT_EQ(request.birthdayDay, 10);
  EXPECT_EQ(request.birthdayMonth, 11);
  EXPECT_EQ(request.birthdayYear, 1976);
  EXPECT_EQ(request.gender, sdk::Gender::Unknown);
}

}  // namespace
