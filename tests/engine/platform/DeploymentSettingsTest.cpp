/*
 * Checks how deployment settings are read from JSON, refused, and made current for the process.
 * parse returns an empty optional and an error text when the input is unusable, while loadFromFile
 * turns the same failure into one log line and default settings. Link prefixes are the exception,
 * as a bad one is dropped and the rest kept. Tests that change the process settings have to put
 * them back, since later tests read the same ones.
 */
#include "engine/platform/DeploymentSettings.h"

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "engine/core/Log.h"

namespace {

using eng::DeploymentSettings;

// Reads the configuration kept in the repository, so an edit to that file can make this test fail:
// every field listed below must be filled, and loading must log nothing.
TEST(DeploymentSettingsTest, RepositoryDefaultIsCompleteAndNeedsNoNetwork) {
  eng::LogCapture log;
  DeploymentSettings s = DeploymentSettings::loadFromFile(TG_SOURCE_DIR "/config/deployment.json");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.publisherInfoUrl, "");
  EXPECT_EQ(s.gameInfoUrl, "");
  EXPECT_TRUE(s.textureKey.has_value());
  // Pointers spare a copy of each string, which a braced list of values would make.
  for (const std::string* value : {&s.packageId, &s.shareLink, &s.storeDetailsWebPrefix, &s.storeSearchWebPrefix,
                                   &s.otherStoreAppId, &s.otherStoreReviewPrefix, &s.otherStoreAppLinkPrefix,
                                   &s.defaultPublisherSearchQuery, &s.defaultPublisherId, &s.defaultSocialPageName,
                                   &s.defaultSocialPageId, &s.socialPageWebPrefix, &s.bannerAdUnitId,
                                   &s.interstitialAdUnitId, &s.rewardedAdUnitId}) {
    EXPECT_FALSE(value->empty());
  }
}

// Covers three rules besides plain reading: an unknown group is ignored, a field left out of a
// group that is present keeps its default, and hex digits may mix upper and lower case.
TEST(DeploymentSettingsTest, ReadsEveryGroupAndTheKeyInBothForms) {
  auto s = DeploymentSettings::parse(R"({
    "remote": {"publisherInfoUrl": "http://127.0.0.1:8080/pub.txt", "gameInfoUrl": "https://example.org/info.plist"},
    "store": {"packageId": "org.example.kids"},
    "publisherDefaults": {"searchQuery": "pub:Example", "socialPageId": "42"},
    "ads": {"testDeviceIds": ["a", "b"]},
    "unknown": {"kept": false},
    "textureKey": "00112233445566778899AaBbCcDdEeFf"})");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->publisherInfoUrl, "http://127.0.0.1:8080/pub.txt");
  EXPECT_EQ(s->gameInfoUrl, "https://example.org/info.plist");
  EXPECT_EQ(s->packageId, "org.example.kids");
  EXPECT_EQ(s->defaultPublisherSearchQuery, "pub:Example");
  EXPECT_EQ(s->defaultSocialPageId, "42");
  EXPECT_EQ(s->defaultSocialPageName, "");
  EXPECT_EQ(s->testDeviceIds, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(s->textureKey.has_value());
  EXPECT_EQ((*s->textureKey)[0], 0x00);
  EXPECT_EQ((*s->textureKey)[15], 0xff);
  // Each word takes four bytes with the first one highest, so 00 11 22 33 becomes 0x00112233.
  EXPECT_EQ(s->textureKeyParts(), (std::array<uint32_t, 4>{0x00112233u, 0x44556677u, 0x8899aabbu, 0xccddeeffu}));
}

struct BadCase {
  const char* name;
  const char* json;
  // Only a part of the message is matched, so the wording around it is free to change.
  const char* errorFragment;
};

class DeploymentSettingsRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DeploymentSettingsRefusesTest, GivesNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(DeploymentSettings::parse(GetParam().json, &error).has_value());
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// Each case name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation. The expected fragments for wrong types include the path of the field, such as
// store.packageId, to make the mistake easy to find.
INSTANTIATE_TEST_SUITE_P(
    Files, DeploymentSettingsRefusesTest,
    ::testing::Values(
        BadCase{"NotJson", "remote=off", "not JSON"},
        BadCase{"Truncated", R"({"store": {"packageId": "org.ex)", "not JSON"},
        BadCase{"TrailingGarbage", R"({} {})", "not JSON"},
        BadCase{"RootArray", R"([])", "root is not an object"},
        BadCase{"FieldOfWrongType", R"({"store": {"packageId": 7}})", "\"store.packageId\" is not a string"},
        BadCase{"GroupOfWrongType", R"({"ads": "none"})", "\"ads\" is not an object"},
        BadCase{"ListOfWrongType", R"({"ads": {"testDeviceIds": [1]}})", "holds something other than strings"},
        BadCase{"FileUrl", R"({"remote": {"gameInfoUrl": "file:///etc/passwd"}})", "neither empty nor http(s)"},
        BadCase{"ShortKey", R"({"textureKey": "0011"})", "not 32 hex digits"},
        BadCase{"KeyNotHex", R"({"textureKey": "zz112233445566778899aabbccddeeff"})", "not 32 hex digits"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeploymentSettingsTest, ABrokenKeyIsNotRepeatedInTheMessage) {
  std::string error;
  // The text has the full 32 characters, so it passes on length and fails on its digits. Error
  // texts can end up in a log, and the key must not get there with them.
  DeploymentSettings::parse(R"({"textureKey": "secretsecretsecretsecretsecretXX"})", &error);
  EXPECT_EQ(error.find("secret"), std::string::npos) << error;
}

// A parser that calls itself for each bracket could run out of stack at 200000 levels. The
// balanced form is valid JSON under an unknown name and is accepted; the one that never closes is
// refused.
TEST(DeploymentSettingsTest, DeepNestingIsRefusedWithoutCrashing) {
  std::string deep = "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_TRUE(DeploymentSettings::parse(deep).has_value());
  EXPECT_FALSE(DeploymentSettings::parse(std::string(200000, '[')).has_value());
}

class DeploymentFileTest : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(DeploymentFileTest, MissingOrBrokenFileLogsOnceAndGivesOfflineDefaults) {
  eng::test::TempDirectory dir;
  // Joined without a separator, so this counts on dir.path() ending in one.
  std::string path = dir.path() + "deployment.json";
  if (GetParam().second != "<none>") dir.write("deployment.json", GetParam().second);
  eng::LogCapture log;
  DeploymentSettings s = DeploymentSettings::loadFromFile(path);
  // Stops here on a mismatch, because the next line reads the first log entry.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(path), std::string::npos);
  EXPECT_EQ(s.publisherInfoUrl, "");
  EXPECT_EQ(s.gameInfoUrl, "");
  EXPECT_FALSE(s.textureKey.has_value());
}

// The garbage needs its length spelled out, or the string would end at the first zero byte; its
// literal is split because E would be read as another hex digit of the escape. The huge file is
// well-formed JSON of just over 2 MiB with an unknown name, so its size is what gets it refused.
INSTANTIATE_TEST_SUITE_P(Files, DeploymentFileTest,
                         ::testing::Values(std::pair{"Missing", std::string("<none>")},
                                           std::pair{"Garbage", std::string("\x7f" "ELF\0\0", 6)},
                                           std::pair{"Huge", "{\"about\": \"" + std::string(2 << 20, 'x') + "\"}"},
                                           std::pair{"WrongType", std::string(R"({"remote": []})")}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(DeploymentSettingsTest, UseFileReplacesTheProcessSettings) {
  eng::test::TempDirectory dir;
  std::string path = dir.write("staging.json", R"({"store": {"packageId": "org.example.staging"}})");
  DeploymentSettings::useFile(path);
  EXPECT_EQ(DeploymentSettings::current()->packageId, "org.example.staging");
  // Puts default settings back, so the staging values do not stay for later tests.
  DeploymentSettings::setCurrent({});
  EXPECT_EQ(DeploymentSettings::current()->packageId, "");
}

// Guards the two configuration files against drifting apart: the private one must close links and
// network but keep the same texture key and package as the usual one.
TEST(DeploymentSettingsTest, PrivateDeploymentDiffersOnlyInLettingNothingOut) {
  eng::LogCapture log;
  DeploymentSettings usual = DeploymentSettings::loadFromFile(TG_SOURCE_DIR "/config/deployment.json");
  DeploymentSettings closed = DeploymentSettings::loadFromFile(TG_SOURCE_DIR "/config/deployment-private.json");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(usual.linksAllowed());
  EXPECT_TRUE(usual.networkAllowed());
  EXPECT_FALSE(closed.linksAllowed());
  EXPECT_FALSE(closed.networkAllowed());
  EXPECT_EQ(closed.textureKey, usual.textureKey);
  EXPECT_EQ(closed.packageId, usual.packageId);
}

TEST(DeploymentSettingsTest, NothingLeavesTheDeviceMustBeTrueOrFalse) {
  std::string error;
  // A string is not converted to a truth value, and the whole input is refused. A mistyped switch
  // therefore cannot pass unnoticed as either setting.
  EXPECT_FALSE(DeploymentSettings::parse(R"({"nothingLeavesTheDevice": "yes"})", &error));
  EXPECT_NE(error.find("nothingLeavesTheDevice"), std::string::npos) << error;
}

// A link prefix of another scheme would open as given: it is dropped with
// a line, and the rest of the file (the texture key) stays in use.
TEST(DeploymentSettingsTest, LinkPrefixesOfOtherSchemesAreDropped) {
  eng::LogCapture log;
  // Two prefixes have other schemes, and one has its scheme in capitals, which must be accepted
  // and kept as written. A remote address with a wrong scheme is treated more strictly: it makes
  // parse refuse everything.
  auto s = DeploymentSettings::parse(R"({
    "store": {"detailsWebPrefix": "file:///etc/", "searchWebPrefix": "javascript:alert(1)//",
              "otherStoreAppLinkPrefix": "HTTPS://apps.example/id"},
    "social": {"webPagePrefix": "https://social.example/"},
    "textureKey": "000102030405060708090a0b0c0d0e0f"})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->storeDetailsWebPrefix, "");
  EXPECT_EQ(s->storeSearchWebPrefix, "");
  EXPECT_EQ(s->otherStoreAppLinkPrefix, "HTTPS://apps.example/id");
  EXPECT_EQ(s->socialPageWebPrefix, "https://social.example/");
  EXPECT_TRUE(s->textureKey.has_value());
  // One line for each dropped prefix, none for the two that were kept.
  EXPECT_EQ(log.count("is neither empty nor http(s)"), 2);
}

}  // namespace
