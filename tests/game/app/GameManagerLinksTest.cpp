// The links GameManager builds and opens (store search, store page,
// social page, share), the once-only platform set-up, and a deployment
// where nothing leaves the device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engine/platform/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"
#include "game/app/GameManager.h"

namespace {

using sdk::AnalyticsReport;

// Gives each test its own store directory and replaces the ways out of the game, the URL opener
// and the analytics SDK, with recorders the tests can read.
class GameManagerLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    // Dropping the store makes the next access open it again, now under this test's directory.
    eng::KeyValueStore::destroyInstance();
    // Must come before GameManager::resetForTests below, which copies the publisher defaults of
    // the current deployment into the store.
    eng::DeploymentSettings::setCurrent(deployment(false));
    eng::NativeBridge::getInstance()->reset();
    eng::NativeBridge::getInstance()->setNetworkOverride(true);
    // Returning true reports every link as opened, though it is only noted down. The lambda holds
    // this fixture's address, so TearDown has to remove it before the fixture goes.
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    sdk::AnalyticsSdk::setCurrent(analytics);
    // The manager is a singleton that outlives a test: it is reset and started again only after
    // the recording SDK is in place.
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    FirebaseAnalyticsManager::getInstance()->init();
    GameManager::resetForTests();
  }
  void TearDown() override {
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    sdk::AnalyticsSdk::setCurrent(nullptr);
    eng::Device::setUrlOpener(nullptr);
    eng::NativeBridge::getInstance()->reset();
    eng::DeploymentSettings::setCurrent({});
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
  }

  // The tests differ only in the flag; every address and default is fixed, so the expected links
  // can be written out in full.
  static eng::DeploymentSettings deployment(bool nothingLeaves) {
    eng::DeploymentSettings settings;
    settings.nothingLeavesTheDevice = nothingLeaves;
    settings.packageId = "org.example.garage";
    settings.shareLink = "https://store.example/details?id=org.example.garage";
    settings.storeDetailsWebPrefix = "https://store.example/details?id=";
    settings.storeSearchWebPrefix = "https://store.example/search?q=";
    settings.socialPageWebPrefix = "https://social.example/";
    settings.defaultPublisherSearchQuery = "pub:Tiny Garage";
    settings.defaultPublisherId = "tinygarage";
    settings.defaultSocialPageName = "tinygaragegame";
    settings.defaultSocialPageId = "100";
    return settings;
  }

  static GameManager* gm() { return GameManager::getInstance(); }

  std::vector<std::string> opened;
  std::shared_ptr<sdk::RecordingAnalyticsSdk> analytics = std::make_shared<sdk::RecordingAnalyticsSdk>();

 private:
  eng::test::TempDirectory _dir;
};

// The query is percent-encoded before it is appended to the search prefix: the colon of "pub:Tiny
// Garage" becomes %3A and the space %20.
TEST_F(GameManagerLinksTest, MoreGamesSearchesTheStoreForTheStoredPublisher) {
  gm()->openMoreGame();
  // The publisher file replaces the query; the next search uses it.
  gm()->getPubInfoHttpComplete(200, "other;pub:Other Maker;page;1");
  gm()->openMoreGame();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/search?q=pub%3ATiny%20Garage",
                                              "https://store.example/search?q=pub%3AOther%20Maker"}));
}

TEST_F(GameManagerLinksTest, AppOnStoreOpensItsPageAndReportsIt) {
  gm()->openAppOnStore("org.example.boat", "Boat");
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/details?id=org.example.boat"});
  // The report carries the package id, not the title "Boat".
  EXPECT_EQ(analytics->reports(),
            std::vector<AnalyticsReport>{AnalyticsReport::event("moreGameAND", "moregame", "org.example.boat")});
}

TEST_F(GameManagerLinksTest, FanpageOpensTheStoredSocialPage) {
  // The third field becomes the page name and the fourth its id. The link is built from the name
  // alone; the id shows up in the log line.
  gm()->getPubInfoHttpComplete(200, "other;pub:X;tiny.garage;4242");
  eng::LogCapture logs;
  gm()->openFanpage();
  EXPECT_EQ(opened, std::vector<std::string>{"https://social.example/tiny.garage"});
  EXPECT_TRUE(logs.contains("social page \"tiny.garage\" (id 4242)"));
}

TEST_F(GameManagerLinksTest, ShareSendsTheShareLinkWithTitleAndPicture) {
  eng::LogCapture logs;
  gm()->shareSocial();
  EXPECT_TRUE(logs.contains(
      "share \"Share via\": \"https://store.example/details?id=org.example.garage\" with picture \"icon/Icon.png\""));
  // Sharing goes through the platform bridge and not the URL opener, so no link is recorded.
  EXPECT_TRUE(opened.empty());
}

// A stored page name is outside input: a newline in it cannot start a
// line of its own in the log.
TEST_F(GameManagerLinksTest, SocialPageNameIsLoggedEscaped) {
  eng::LogCapture logs;
  eng::NativeBridge::getInstance()->openSocialPage("page\nGameManager: forged", "1\r2");
  // Each captured line is searched for raw line breaks, the newline from the name and the carriage
  // return from the id; the check after the loop shows the newline was written as a backslash and
  // an n, not dropped.
  for (const std::string& line : logs.lines()) {
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
  }
  EXPECT_TRUE(logs.contains("page\\nGameManager: forged"));
}

TEST_F(GameManagerLinksTest, PlatformIsSetUpOnceAProcess) {
  eng::NativeBridge* bridge = eng::NativeBridge::getInstance();
  gm()->setUpIOS();
  EXPECT_TRUE(GameManager::_is_setup_ios);
  EXPECT_TRUE(bridge->isPlatformSetUp());
  EXPECT_EQ(bridge->getAnalyticsDispatchInterval(), 10);
  // 30 differs from the 10 that the set-up writes, so finding it unchanged after the second call
  // proves that the set-up did not run again.
  bridge->setAnalyticsDispatchInterval(30);
  gm()->setUpIOS();  // the home scene again
  EXPECT_EQ(bridge->getAnalyticsDispatchInterval(), 30);
}

TEST_F(GameManagerLinksTest, NothingOpensWhereNothingLeavesTheDevice) {
  // Swapped in after SetUp, so the switch is read when a link is asked for and not just once at
  // the start.
  eng::DeploymentSettings::setCurrent(deployment(true));
  EXPECT_FALSE(GameManager::canLeaveGame());
  eng::LogCapture logs;
  gm()->openMoreGame();
  gm()->openAppOnStore("org.example.boat", "Boat");
  gm()->openFanpage();
  gm()->shareSocial();
  // Opened directly, below GameManager, the links stay closed too.
  EXPECT_FALSE(eng::Device::openURL("https://store.example/details?id=org.example.boat"));
  EXPECT_FALSE(eng::NativeBridge::getInstance()->openSocialPage("page", "1"));
  EXPECT_TRUE(opened.empty());
  // A refused link is not reported either, although the same call for the boat is reported when
  // links are open.
  EXPECT_TRUE(analytics->reports().empty());
  // Six attempts are made in all, four through GameManager and two below it, and exactly four of
  // these lines are expected.
  EXPECT_EQ(logs.count("is off in this deployment"), 4);
  EXPECT_FALSE(logs.contains("share \""));
}

TEST_F(GameManagerLinksTest, LinksOpenInTheUsualDeployment) { EXPECT_TRUE(GameManager::canLeaveGame()); }

}  // namespace
