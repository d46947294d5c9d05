/*
 * Plays one run from the home scene to the end of a puzzle, with real HTTP requests to a local
 * server and a scripted ads SDK. The network test comes first, then the two remote files, whose
 * values are stored and decide whether ads are allowed, and only then are the ads started and
 * shown. Real answers take real time, so the test runs frames until a condition holds instead of
 * counting them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../../engine/platform/LoopbackHttpServer.h"
#include "../../engine/platform/TempDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "game/ads/AdsFixture.h"
#include "game/app/GameManager.h"

using namespace std::chrono_literals;

namespace {

// isValidAndroid is the switch this run depends on; the test finds it again in the store as
// GMisValidAndroid.
const char* const kGameInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>"
    "<key>isValid</key><true/><key>isValidAndroid</key><true/><key>percentInter</key><real>0.5</real>"
    "</dict></plist>\n";

// A whole run against a server of the test's own that serves the two
// remote files: the real network test, HTTP client and stored switches,
// with the scripted ads SDK.
class RemoteFilesAdsTest : public AdsFixture {
 protected:
  // The settings are copied and only the two addresses replaced, so the ad units set up by the
  // base fixture stay in force. GameManager is reset last, when the store, the addresses and the
  // network test are all in place.
  void SetUp() override {
    AdsFixture::SetUp();
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    eng::KeyValueStore::destroyInstance();
    server.route("/pub.txt", [] { return eng::test::LoopbackHttpServer::answer(200, "A;B;C;D"); });
    server.route("/info.plist", [] { return eng::test::LoopbackHttpServer::answer(200, kGameInfo); });
    eng::DeploymentSettings settings = *eng::DeploymentSettings::current();
    settings.publisherInfoUrl = server.url("/pub.txt");
    settings.gameInfoUrl = server.url("/info.plist");
    eng::DeploymentSettings::setCurrent(settings);
    // Drops any forced network state, so that the real test runs in this fixture.
    eng::NativeBridge::getInstance()->reset();
    eng::NativeBridge::getInstance()->setNetworkProbeOptions({.connectTimeout = 1000ms, .maxAge = 1h});
    GameManager::resetForTests();
  }
  void TearDown() override {
    eng::NativeBridge::getInstance()->reset();
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
    AdsFixture::TearDown();
  }

  static GameManager* gm() { return GameManager::getInstance(); }

  // Runs scripted frames with a pause of 1 ms until the condition holds, or returns false after 20
  // s so that a missing answer fails the test instead of hanging it. The condition is checked
  // first, so no frame is run if it already holds.
  bool runUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
      ads->deliver();
      harness.step();
      gm()->update(harness.frameTime());
    }
    return true;
  }

  eng::test::LoopbackHttpServer server;

 private:
  eng::test::TempDirectory _dir;
};

TEST_F(RemoteFilesAdsTest, HomeFetchesTheFilesThenThePuzzleShowsAds) {
  gm()->setUpIOS();  // starts the network test
  ASSERT_TRUE(runUntil([] { return gm()->isConnectedInternet(); }));
  gm()->getPubId();
  gm()->getGameInfo();
  ASSERT_TRUE(runUntil([] { return gm()->isPubInfoLoaded() && gm()->isGameInfoLoaded(); }));
  eng::KeyValueStore* kv = eng::KeyValueStore::getInstance();
  // The default is false, so a switch that was never stored fails here too.
  EXPECT_TRUE(kv->getBool("GMisValidAndroid", false));
  // The served text is "A;B;C;D"; split at the semicolons, its second part is the one kept under
  // this key.
  EXPECT_EQ(kv->getString("GMPlayPubKey"), "B");

  gm()->initFirebase();
  gm()->showBanner(1);
  ASSERT_TRUE(runUntil([] { return FirebaseAdMobManager::getInstance()->isInterstitialReady(); }));
  ASSERT_TRUE(runUntil([this] { return ads->countCalls("banner.show") == 1; }));
  gm()->hideBanners();
  gm()->showInterstial();
  EXPECT_EQ(ads->countCalls("interstitial.show"), 1);
  // Waits for the "1" before the ad is closed, so that the "0" comes from closing it.
  ASSERT_TRUE(runUntil([this] { return events.size() == 1; }));
  ads->closeInterstitial();
  ASSERT_TRUE(runUntil([this] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"1", "0"}));

  int requests = server.requestCount();
  gm()->getPubId();  // the home scene again: nothing new is fetched
  gm()->getGameInfo();
  // Fifty turns of at least 1 ms each give an unwanted request time to reach the server before the
  // count is compared.
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(1ms);
    harness.step();
  }
  EXPECT_EQ(server.requestCount(), requests);
}

}  // namespace
