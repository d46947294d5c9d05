#include "game/support/GameFixture.h"

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Director.h"
#include "game/app/SharedGameState.h"

namespace fs = std::filesystem;

void GameFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests
  _dataDir = fs::temp_directory_path() / ("tg-game-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(_dataDir);
  fs::create_directories(_dataDir);

  // Every engine service as a fresh process has it, then this test's files.
  _harness = std::make_unique<harness::Harness>();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setAssetRoot(TG_ASSET_ROOT);
  files->setWritablePath(_dataDir.string());
  eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
  eng::NativeBridge::getInstance()->setNetworkOverride(false);
  eng::Device::setLanguageOverride("en");

  auto backend = std::make_unique<eng::RecordingAudioBackend>();
  _audio = backend.get();
  eng::AudioEngine::getInstance()->setBackend(std::move(backend));

  // The game's shared state last: its start settings go into this test's store.
  resetSharedGameState();
}

void GameFixture::TearDown() {
  // The harness puts every service back (the settings store is closed
  // before its folder goes).
  _harness.reset();
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  _audio = nullptr;
  fs::remove_all(_dataDir);
}

void GameFixture::useFrameSize(int width, int height) {
  const harness::HarnessOptions design;
  eng::Director* director = eng::Director::getInstance();
  director->setFrameSize(width, height);
  director->setDesignResolutionFixedWidth(design.designWidth, design.designHeight);
}

eng::KeyValueStore& GameFixture::settings() { return *eng::KeyValueStore::getInstance(); }
