/*
 * Feeds GameManager the answers of its two downloads, the publisher file and the game info, and
 * checks what reaches the key-value store. Answers are passed straight to the completion methods,
 * so no network is involved. A good answer sets its loaded flag and updates the stored keys; a
 * failed or refused one leaves the flag down and the keys as they were, so it can be asked for
 * again. The date rule that decides on ads when the info names no Android switch is tested on its
 * own with fixed dates.
 */
#include "game/app/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own writable directory and settings database, and a
// GameManager whose run-time flags and stored defaults are fresh.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs side by side apart, and the test name keeps tests within one
    // run apart. A parameterized test has a slash in its name, which gives a nested path.
    _dir = fs::temp_directory_path() / ("tg-gm-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    // The old store is dropped so that the next access opens one in the new directory.
    eng::KeyValueStore::destroyInstance();
    eng::DeploymentSettings settings;
    settings.defaultPublisherSearchQuery = "pub query";
    settings.defaultPublisherId = "pub id";
    settings.defaultSocialPageName = "page";
    settings.defaultSocialPageId = "123";
    eng::DeploymentSettings::setCurrent(settings);
    _gm = GameManager::getInstance();
    // The singleton survives from test to test, so it is reset every time. The deployment settings
    // must already be set, because the reset stores its publisher defaults from them.
    GameManager::resetForTests();
  }
  void TearDown() override {
    // The store goes before the directory that holds its file.
    eng::KeyValueStore::destroyInstance();
    fs::remove_all(_dir);
  }
  eng::KeyValueStore& kv() { return *eng::KeyValueStore::getInstance(); }

  fs::path _dir;
  GameManager* _gm = nullptr;
};

// The month counts from 0, as in the C library's tm, so 6 is July; printing adds the 1 back for
// readable failures.
struct DateCase {
  int year, month0, day;
  bool valid;
  friend void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.year << "-" << c.month0 + 1 << "-" << c.day;
  }
};

class GameManagerDateRuleTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(GameManagerDateRuleTest, ThreeTestsJoinedByOr) {
  const DateCase& c = GetParam();
  // The year is passed as years since 1900, so 2018 becomes 118.
  EXPECT_EQ(GameManager::isValidOn(c.year - 1900, c.month0, c.day), c.valid)
      << c.year << "-" << c.month0 + 1 << "-" << c.day;
}

// Later parts of a date do not have to pass when an earlier one does: 1 August 2018 is valid
// though its day is below that of the refused 10 July, and 1 January 2019 though both its month
// and its day are.
INSTANTIATE_TEST_SUITE_P(Dates, GameManagerDateRuleTest,
                         ::testing::Values(DateCase{2018, 6, 10, false},  // 2018-07-10
                                           DateCase{2018, 6, 13, true},   // 2018-07-13
                                           DateCase{2018, 7, 1, true},    // 2018-08-01
                                           DateCase{2018, 0, 1, false},
                                           DateCase{2019, 0, 1, true},
                                           DateCase{2026, 11, 22, true}));

TEST_F(GameManagerTest, StartResetsRemoteSwitchesAndPublisherDefaults) {
  kv().setBool("GMisValidAndroid", true);
  kv().setString("GMPlayPubKey", "old");
  GameManager::resetForTests();
  // Here and below, the fallback given to a getter is the opposite of the expected value, so a key
  // that was never stored fails the check too.
  EXPECT_FALSE(kv().getBool("GMisValidAndroid", true));
  EXPECT_FALSE(kv().getBool("GMIsValid", true));
  EXPECT_FLOAT_EQ(kv().getFloat("GMPercentShowInterStial", 0.f), 1.0f);
  EXPECT_EQ(kv().getString("GMPlayPubKey"), "pub query");
  EXPECT_EQ(kv().getString("GMAppstorePubKey"), "pub id");
  EXPECT_EQ(kv().getString("fanpageNameKey"), "page");
  EXPECT_EQ(kv().getString("fanpageIDKey"), "123");
  EXPECT_TRUE(kv().getBool("GMSoundOn", false));
}

// The order of the fields is the contract: App Store key, Play query, page name, page id.
TEST_F(GameManagerTest, PublisherFileFillsTheFourKeysInOrder) {
  _gm->getPubInfoHttpComplete(200, "A;B;C;D");
  EXPECT_TRUE(_gm->isPubInfoLoaded());
  EXPECT_EQ(kv().getString("GMAppstorePubKey"), "A");
  EXPECT_EQ(kv().getString("GMPlayPubKey"), "B");
  EXPECT_EQ(kv().getString("fanpageNameKey"), "C");
  EXPECT_EQ(kv().getString("fanpageIDKey"), "D");
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
struct PublisherCase {
  const char* name;
  std::string body;
  bool stored;
};

class GameManagerPublisherShapeTest : public GameManagerTest, public ::testing::WithParamInterface<PublisherCase> {};

// Only a file of the publisher's shape is stored; anything else changes
// nothing, says so once, and is asked for again on the next home visit.
TEST_P(GameManagerPublisherShapeTest, StoresOnlyFourShortFieldsOfTheExpectedCharacters) {
  const PublisherCase& c = GetParam();
  eng::LogCapture logs;
  _gm->getPubInfoHttpComplete(200, c.body);
  EXPECT_EQ(_gm->isPubInfoLoaded(), c.stored);
  // A refusal is logged exactly once, however many fields are wrong.
  EXPECT_EQ(logs.count("load publisher info false"), c.stored ? 0 : 1);
  if (c.stored) {
    EXPECT_EQ(kv().getString("GMAppstorePubKey"), "tinygarage");
    EXPECT_EQ(kv().getString("GMPlayPubKey"), "pub:Tiny Garage");
    EXPECT_EQ(kv().getString("fanpageNameKey"), "tiny.garage_game");
    EXPECT_EQ(kv().getString("fanpageIDKey"), "100200300");
  } else {
    // All four defaults must survive. In SlashInTheId the first three fields are fine, yet none of
    // them may be stored: the file is checked whole before anything is written.
    EXPECT_EQ(kv().getString("GMAppstorePubKey"), "pub id");
    EXPECT_EQ(kv().getString("GMPlayPubKey"), "pub query");
    EXPECT_EQ(kv().getString("fanpageNameKey"), "page");
    EXPECT_EQ(kv().getString("fanpageIDKey"), "123");
  }
}

const std::string kGoodPublisher = "tinygarage;pub:Tiny Garage;tiny.garage_game;100200300";

// One line ending after the last field is tolerated, two are not. AmpersandInTheQuery matters
// because the query ends up in a link, where an ampersand starts a new parameter. MillionFields is
// 1,048,576 separators, so 1,048,577 empty fields.
INSTANTIATE_TEST_SUITE_P(
    Bodies, GameManagerPublisherShapeTest,
    ::testing::Values(PublisherCase{"Plain", kGoodPublisher, true},
                      PublisherCase{"TrailingNewline", kGoodPublisher + "\n", true},
                      PublisherCase{"TrailingCrLf", kGoodPublisher + "\r\n", true},
                      PublisherCase{"TwoTrailingNewlines", kGoodPublisher + "\n\n", false},
                      PublisherCase{"ThreeFields", "A;B;C", false},
                      PublisherCase{"FiveFields", kGoodPublisher + ";extra", false},
                      PublisherCase{"EmptyField", "tinygarage;;tiny;1", false},
                      PublisherCase{"LoginPage", "<html><body>Sign in;to;the;Wi-Fi</body></html>", false},
                      PublisherCase{"SlashInTheId", "tinygarage;pub:Tiny Garage;tiny;12/3", false},
                      PublisherCase{"SpaceInThePageName", "tinygarage;pub:Tiny Garage;tiny page;1", false},
                      PublisherCase{"AmpersandInTheQuery", "tinygarage;pub:X&id=evil;tiny;1", false},
                      PublisherCase{"NewlineInAField", "tinygarage;pub:X;tiny\nforged;1", false},
                      PublisherCase{"LongField", "tinygarage;" + std::string(65, 'q') + ";tiny;1", false},
                      PublisherCase{"MillionFields", std::string(1u << 20, ';'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, RefusedPublisherFileIsLoggedEscaped) {
  eng::LogCapture logs;
  // Two fields are too few, so the body is refused and quoted in the log, where its newline must
  // appear as a backslash and an n.
  _gm->getPubInfoHttpComplete(200, "x\nforged line;b");
  for (const std::string& line : logs.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_TRUE(logs.contains("x\\nforged line"));
}

TEST_F(GameManagerTest, UnwritableGameInfoCopyStoresNothing) {
  // A folder where the copy goes: the write fails.
  fs::create_directories(_dir / "temp.plist" / "in-the-way");
  kv().setBool("GMisValidAndroid", false);
  eng::LogCapture logs;
  _gm->getGameInfoHttpComplete(200,
                               "<plist version=\"1.0\"><dict><key>isValidAndroid</key><true/>"
                               "<key>percentInter</key><real>0.25</real></dict></plist>");
  EXPECT_TRUE(logs.contains("cannot write"));
  EXPECT_FALSE(_gm->isGameInfoLoaded());
  // The answer said true and 0.25; finding false and 1 shows that nothing of it was stored once
  // the copy failed.
  EXPECT_FALSE(kv().getBool("GMisValidAndroid", true));
  EXPECT_FLOAT_EQ(kv().getFloat("GMPercentShowInterStial", 0.f), 1.0f);
}

TEST_F(GameManagerTest, GameInfoIsTakenFromTheAnswerNotFromAnOlderCopy) {
  // An older copy on disk says the opposite; the answer wins.
  ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(
      "<plist version=\"1.0\"><dict><key>isValidAndroid</key><false/></dict></plist>", (_dir / "temp.plist").string()));
  _gm->getGameInfoHttpComplete(200, "<plist version=\"1.0\"><dict><key>isValidAndroid</key><true/></dict></plist>");
  EXPECT_TRUE(kv().getBool("GMisValidAndroid", false));
}

TEST_F(GameManagerTest, GameInfoOfManyElementsIsNotParsed) {
  std::string body = "<plist version=\"1.0\"><dict><key>isValidAndroid</key><true/>";
  // 300 pairs make 600 more elements, far above the limit of 256. The real switch stands at the
  // front, so a reader that kept what it had met before the limit would turn it on.
  for (int i = 0; i < 300; ++i) body += "<key>k</key><true/>";
  body += "</dict></plist>";
  eng::LogCapture logs;
  _gm->getGameInfoHttpComplete(200, body);
  EXPECT_TRUE(logs.contains("more than 256 elements"));
  EXPECT_FALSE(_gm->isGameInfoLoaded());
  EXPECT_FALSE(kv().getBool("GMisValidAndroid", true));
}

TEST_F(GameManagerTest, FailedPublisherRequestLeavesItToBeAskedAgain) {
  // The same body is stored when it comes with 200, so only the status can be the reason for
  // refusing it.
  _gm->getPubInfoHttpComplete(404, "A;B;C;D");
  EXPECT_FALSE(_gm->isPubInfoLoaded());
  EXPECT_EQ(kv().getString("GMPlayPubKey"), "pub query");
}

TEST_F(GameManagerTest, GameInfoWithoutAndroidSwitchLeavesAdsToTheDateRule) {
  const char* body =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>isValid</key><true/><key>percentInter</key><real>0.5</real></dict></plist>";
  _gm->getGameInfoHttpComplete(200, body);
  EXPECT_TRUE(_gm->isGameInfoLoaded());
  EXPECT_TRUE(kv().getBool("GMIsValid", false));
  EXPECT_FALSE(kv().getBool("GMisValidAndroid", true));
  EXPECT_FLOAT_EQ(kv().getFloat("GMPercentShowInterStial", 0.f), 0.5f);
  EXPECT_TRUE(fs::exists(_dir / "temp.plist"));
  // isValid depends on today's date, so the two results are compared with each other instead of
  // with a fixed value.
  EXPECT_EQ(_gm->getIsValidateForAndroid(), _gm->isValid());
}

TEST_F(GameManagerTest, GameInfoErrorIsLoggedWithItsCode) {
  eng::LogCapture logs;
  _gm->getGameInfoHttpComplete(500, "");
  EXPECT_TRUE(logs.contains("load game false:500"));
  EXPECT_FALSE(_gm->isGameInfoLoaded());
}

TEST_F(GameManagerTest, GarbledGameInfoKeepsTheSwitchesAndIsAskedForAgain) {
  // Set to true, unlike the default, so that a garbled answer which reset or cleared the switch
  // would be noticed.
  kv().setBool("GMisValidAndroid", true);
  // The explicit length keeps the zero bytes in the body; built from the pointer alone, the string
  // would end at the first one.
  _gm->getGameInfoHttpComplete(200, std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18));
  EXPECT_FALSE(_gm->isGameInfoLoaded());
  EXPECT_TRUE(kv().getBool("GMisValidAndroid", false));
}

TEST_F(GameManagerTest, GetInstanceAlwaysReturnsTheFirstObject) {
  // The reset in SetUp clears the object in place, so the pointer taken before it stays good.
  EXPECT_EQ(GameManager::getInstance(), _gm);
}

}  // namespace
