/*
 * Drives the process-wide bridge object through sharing, page opening, the network answer and the
 * analytics interval. The fixture installs empty deployment settings and a recording URL opener,
 * so a test reads back what would have been opened instead of launching a browser. Network tests
 * install settings first, then probe options, then call setUpPlatform, because that call starts
 * the check from what is already set.
 */
#include "engine/platform/NativeBridge.h"

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"

namespace {

using eng::NativeBridge;
using namespace std::chrono_literals;

class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DeploymentSettings::setCurrent({});  // not the asset root's file
    bridge->reset();
    // The opener captures this, so TearDown has to remove it before the fixture is destroyed.
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    bridge->reset();
    eng::Device::setUrlOpener(nullptr);
    eng::DeploymentSettings::setCurrent({});
  }
  NativeBridge* bridge = NativeBridge::getInstance();
  std::vector<std::string> opened;
};

TEST_F(NativeBridgeTest, ShareWritesOneLineWithTitleTextAndPicture) {
  eng::LogCapture log;
  bridge->shareText("Share via", "https://store.example/details?id=org.example", "icon/Icon.png");
  ASSERT_EQ(log.lines().size(), 1u);
  for (const char* part : {"Share via", "https://store.example/details?id=org.example", "icon/Icon.png"}) {
    EXPECT_NE(log.lines()[0].find(part), std::string::npos) << part;
  }
}

TEST_F(NativeBridgeTest, SocialPageOpensItsWebAddress) {
  eng::DeploymentSettings settings;
  settings.socialPageWebPrefix = "https://social.example/";
  eng::DeploymentSettings::setCurrent(settings);
  EXPECT_TRUE(bridge->openSocialPage("tiny garage", "1234"));
  // The address is the prefix plus the page name with its space escaped as %20; the id "1234" does
  // not appear in it.
  EXPECT_EQ(opened, std::vector<std::string>{"https://social.example/tiny%20garage"});
  eng::DeploymentSettings::setCurrent({});
  eng::LogCapture log;
  EXPECT_FALSE(bridge->openSocialPage("tinygarage", "1234"));
  EXPECT_EQ(log.count("no web address"), 1);
}

TEST_F(NativeBridgeTest, DefaultDeploymentIsOffline) {
  eng::DeploymentSettings::useFile(TG_SOURCE_DIR "/config/deployment.json");
  bridge->setUpPlatform();
  EXPECT_FALSE(bridge->isNetworkAvailable());
}

TEST_F(NativeBridgeTest, NetworkTestChecksTheRemoteHostUnlessOverridden) {
  eng::test::LoopbackHttpServer server;
  eng::DeploymentSettings settings;
  settings.gameInfoUrl = server.url("/info.plist");
  eng::DeploymentSettings::setCurrent(settings);
  bridge->setNetworkProbeOptions({.connectTimeout = 1000ms, .maxAge = 1h});
  bridge->setUpPlatform();  // starts the check
  // The check runs in the background, so the test polls every 5 ms and gives up after 10 s rather
  // than hang.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!bridge->isNetworkAvailable() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(bridge->isNetworkAvailable());
  // An override beats the probe's answer, and nullopt hands the decision back to the probe, whose
  // answer is still fresh because maxAge is one hour.
  bridge->setNetworkOverride(false);
  EXPECT_FALSE(bridge->isNetworkAvailable());
  bridge->setNetworkOverride(std::nullopt);
  EXPECT_TRUE(bridge->isNetworkAvailable());
}

// Offline (--offline) and the privacy deployment send nothing: not even the
// probe's connection reaches a host that answers.
TEST_F(NativeBridgeTest, OfflineAndPrivateDeploymentNeverProbe) {
  for (bool privateDeployment : {false, true}) {
    eng::test::LoopbackHttpServer server;
    eng::DeploymentSettings settings;
    settings.gameInfoUrl = server.url("/info.plist");
    settings.nothingLeavesTheDevice = privateDeployment;
    eng::DeploymentSettings::setCurrent(settings);
    // The bridge outlives the pass, and the first one leaves its override set, so state is cleared
    // before the second.
    bridge->reset();
    if (!privateDeployment) bridge->setNetworkOverride(false);
    bridge->setNetworkProbeOptions({.connectTimeout = 1000ms, .maxAge = 1h});
    bridge->setUpPlatform();
    EXPECT_FALSE(bridge->mayConnect());
    // In the private pass the override asks for online and the answer must still be no: the
    // privacy setting ranks above it.
    bridge->setNetworkOverride(privateDeployment ? std::optional<bool>(true) : std::optional<bool>(false));
    EXPECT_FALSE(bridge->isNetworkAvailable()) << "private " << privateDeployment;
    // A check started by mistake would connect in the background, so a zero count means something
    // only after a pause.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(server.requestCount(), 0) << "private " << privateDeployment;
  }
}

TEST_F(NativeBridgeTest, OnlineOverrideNeedsNoHost) {
  bridge->setNetworkOverride(true);
  EXPECT_TRUE(bridge->isNetworkAvailable());
}

TEST_F(NativeBridgeTest, AnalyticsDispatchIntervalIsKept) {
  bridge->setAnalyticsDispatchInterval(10);
  EXPECT_EQ(bridge->getAnalyticsDispatchInterval(), 10);
}

}  // namespace
