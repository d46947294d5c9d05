#include "game/support/GameFixture.h"

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"

namespace fs = std::filesystem;

void GameFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests
  _dataDir = fs::temp_directory_path() / ("tg-game-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(_dataDir);
  fs::create_directories(_dataDir);

  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->reset();
  files->setAssetRoot(TG_ASSET_ROOT);
  files->setWritablePath(_dataDir.string());
  eng::KeyValueStore::destroyInstance();
  eng::DeploymentSettings::useFile(std::string(TG_ASSET_ROOT) + "/deployment.json");
  eng::NativeBridge::getInstance()->setNetworkOverride(false);
  eng::Device::setLanguageOverride("en");

  auto backend = std::make_unique<eng::RecordingAudioBackend>();
  _audio = backend.get();
  eng::AudioEngine::getInstance()->setBackend(std::move(backend));

  AudioManager::resetSharedState();
  LanguageManager::getInstance()->reset();
  _harness = std::make_unique<harness::Harness>();
  GameManager::resetForTests();
}

void GameFixture::TearDown() {
  _harness.reset();
  eng::SpriteFrameCache::getInstance()->reset();
  eng::TextureCache::getInstance()->reset();
  eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
  _audio = nullptr;
  eng::NativeBridge::getInstance()->reset();
  eng::Device::setLanguageOverride("");
  eng::KeyValueStore::destroyInstance();
  fs::remove_all(_dataDir);
}

void GameFixture::useFrameSize(int width, int height) {
  harness::HarnessOptions options;
  options.frameWidth = width;
  options.frameHeight = height;
  _harness.reset();
  _harness = std::make_unique<harness::Harness>(options);
}

eng::KeyValueStore& GameFixture::settings() { return *eng::KeyValueStore::getInstance(); }
