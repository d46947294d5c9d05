// The start of a run: GameManager's first construction in a fresh process
// puts the remote switches a previous run stored back to their defaults,
// so a run without network shows no ads on last run's word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/app/GameManager.h"

namespace {

namespace fs = std::filesystem;

// Runs in a process of its own (the death test re-runs the test binary for
// this test alone), where GameManager has never been made.
[[noreturn]] void startARunAfterOneThatStoredTheSwitches(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  eng::FileUtils::getInstance()->setWritablePath(dir.string());
  eng::KeyValueStore::destroyInstance();
  eng::KeyValueStore* last = eng::KeyValueStore::getInstance();
  last->setBool("GMIsValid", true);
  last->setBool("GMisValidAndroid", true);
  last->setFloat("GMPercentShowInterStial", 0.25f);
  last->setString("GMPlayPubKey", "last run's query");
  last->flush();
  eng::KeyValueStore::destroyInstance();  // read back from the file, as a new run does

  eng::DeploymentSettings settings;
  settings.defaultPublisherSearchQuery = "pub query";
  eng::DeploymentSettings::setCurrent(settings);
  GameManager::getInstance();

  eng::KeyValueStore& kv = *eng::KeyValueStore::getInstance();
  int wrong = 0;
  auto expect = [&wrong](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "after the start: %s\n", what);
      ++wrong;
    }
  };
  expect(!kv.getBool("GMIsValid", true), "GMIsValid is still true");
  expect(!kv.getBool("GMisValidAndroid", true), "GMisValidAndroid is still true");
  expect(kv.getFloat("GMPercentShowInterStial", 0.f) == 1.0f, "GMPercentShowInterStial is not 1");
  expect(kv.getString("GMPlayPubKey") == "pub query", "GMPlayPubKey is not the deployment's default");
  fs::remove_all(dir);
  std::exit(wrong == 0 ? 0 : 1);
}

TEST(GameManagerStartDeathTest, FirstConstructionResetsTheStoredRemoteSwitches) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path dir = fs::temp_directory_path() / ("tg-gm-start-" + std::to_string(::getpid()));
  EXPECT_EXIT(startARunAfterOneThatStoredTheSwitches(dir), ::testing::ExitedWithCode(0), "");
}

}  // namespace
