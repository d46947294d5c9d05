/*
 * Checks analytics at two levels. The manager runs against a recording SDK installed as the
 * current one, which shows the calls it makes and the reports it passes on. The JSON Lines SDK is
 * then used directly, writing into a temporary folder, and its file is read back line by line.
 * Both fixtures change process-wide state, the current SDK or the writable path, and undo it in
 * TearDown so that later tests start clean.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/platform/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/ads/sdk/JsonLinesAnalyticsSdk.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"

using sdk::AnalyticsReport;

namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::AnalyticsSdk::setCurrent(recorder);
    FirebaseAnalyticsManager::getInstance()->resetForTests();
  }
  void TearDown() override {
    // The manager is reset while the recorder is still the current SDK, and only then is the
    // recorder taken away.
    FirebaseAnalyticsManager::getInstance()->resetForTests();
    sdk::AnalyticsSdk::setCurrent(nullptr);
  }
  std::shared_ptr<sdk::RecordingAnalyticsSdk> recorder = std::make_shared<sdk::RecordingAnalyticsSdk>();
};

TEST_F(AnalyticsManagerTest, StartsOnceWithCollectionOnAndOneSecondSessions) {
  // Collection is switched off first, so finding it on later proves that init() did it. The count
  // is taken after this call to keep it out of the difference: one init() makes two configuration
  // calls, and a second that was not ignored would bring the difference to 4.
  recorder->setAnalyticsCollectionEnabled(false);
  int before = recorder->configurationCalls();

  FirebaseAnalyticsManager::getInstance()->init();
  FirebaseAnalyticsManager::getInstance()->init();

  EXPECT_TRUE(FirebaseAnalyticsManager::getInstance()->isStarted());
  EXPECT_TRUE(recorder->isCollectionEnabled());
  EXPECT_EQ(recorder->minimumSessionDuration(), 1000);
  EXPECT_EQ(recorder->configurationCalls() - before, 2) << "the second start must do nothing";
}

TEST_F(AnalyticsManagerTest, PassesScreensAndEventsOnExactly) {
  FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::getInstance();
  analytics->init();
  analytics->setCurrentScreen("puzzle Bus", "puzzle Bus");
  analytics->setLogEvent("endMiniGame", "end mini Bus", "end mini Bus");

  EXPECT_EQ(recorder->reports(), (std::vector<AnalyticsReport>{
                                     AnalyticsReport::screen("puzzle Bus", "puzzle Bus"),
                                     AnalyticsReport::event("endMiniGame", "end mini Bus", "end mini Bus"),
                                 }));
}

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::FileUtils::getInstance()->setWritablePath(dir.path()); }
  void TearDown() override { eng::FileUtils::getInstance()->reset(); }

  // Reads the file afresh on each call; a file that does not exist gives an empty list. The name
  // is joined straight onto the folder's path, which therefore has to end in a separator.
  std::vector<std::string> lines() const {
    std::ifstream file(dir.path() + sdk::JsonLinesAnalyticsSdk::kFileName);
    std::vector<std::string> result;
    for (std::string line; std::getline(file, line);) result.push_back(line);
    return result;
  }

  eng::test::TempDirectory dir;
};

// The members of one JSON line, "time" checked and left out.
std::vector<std::pair<std::string, std::string>> membersOf(const std::string& line) {
  rapidjson::Document document;
  document.Parse(line.c_str());
  EXPECT_FALSE(document.HasParseError()) << line;
  EXPECT_TRUE(document.IsObject()) << line;
  std::vector<std::pair<std::string, std::string>> members;
  // EXPECT only records a failure and carries on, so this return keeps GetObject() from being
  // called on a value that is no object, which RapidJSON asserts against.
  if (!document.IsObject()) return members;
  for (auto& member : document.GetObject()) {
    std::string name = member.name.GetString();
    if (name == "time") {
      EXPECT_TRUE(member.value.IsInt64()) << line;
      continue;
    }
    EXPECT_TRUE(member.value.IsString()) << line;
    if (member.value.IsString()) members.emplace_back(name, member.value.GetString());
  }
  return members;
}

TEST_F(JsonLinesAnalyticsTest, AppendsOneLinePerReportWithNothingButTheReport) {
  sdk::JsonLinesAnalyticsSdk analytics;
  analytics.setCurrentScreen("mini Bus", "mini Bus");
  // The value holds quotes and a line break on purpose. Written unescaped, the break would split
  // the report and lines() would return three entries instead of two.
  analytics.logEvent("startMiniGame", "start mini Bus", "start mini \"Bus\"\n");

  std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 2u);
  using Members = std::vector<std::pair<std::string, std::string>>;
  // The members are compared as an ordered list, so their order in the line counts as well as
  // their names and values.
  EXPECT_EQ(membersOf(written[0]), (Members{{"kind", "screen"}, {"name", "mini Bus"}, {"class", "mini Bus"}}));
  EXPECT_EQ(membersOf(written[1]), (Members{{"kind", "event"},
                                            {"name", "startMiniGame"},
                                            {"parameter", "start mini Bus"},
                                            {"value", "start mini \"Bus\"\n"}}));
}

TEST_F(JsonLinesAnalyticsTest, KeepsEarlierReportsOfTheFile) {
  // The earlier line ends in a line break, so an appended report makes two lines; a file opened
  // afresh would hold one.
  dir.write(sdk::JsonLinesAnalyticsSdk::kFileName, "{\"kind\":\"event\"}\n");
  sdk::JsonLinesAnalyticsSdk analytics;
  analytics.logEvent("endPuzzle", "end Car", "end Car");
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(JsonLinesAnalyticsTest, DropsReportsWhileCollectionIsOff) {
  sdk::JsonLinesAnalyticsSdk analytics;
  analytics.setAnalyticsCollectionEnabled(false);
  analytics.logEvent("startPuzzle", "start Car", "start Car");
  analytics.setAnalyticsCollectionEnabled(true);
  analytics.logEvent("endPuzzle", "end Car", "end Car");
  ASSERT_EQ(lines().size(), 1u);
  // One line alone would not tell which report was kept, so its text is checked for the one sent
  // after collection came back on.
  EXPECT_NE(lines()[0].find("endPuzzle"), std::string::npos);
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileIsLoggedOnceAndTheGameGoesOn) {
  eng::LogCapture logs;
  // The folder is never created, so the file cannot be opened. Two reports fail but a single log
  // line is expected, and reaching the count shows that neither call threw.
  sdk::JsonLinesAnalyticsSdk analytics(dir.path() + "missing-folder/analytics.jsonl");
  analytics.logEvent("startPuzzle", "start Car", "start Car");
  analytics.logEvent("endPuzzle", "end Car", "end Car");
  EXPECT_EQ(logs.count("analytics: cannot append to"), 1);
}

}  // namespace
