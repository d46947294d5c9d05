// The two remote files are outside input: whatever the server sends, the
// handlers must neither crash nor leave the settings unreadable.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/app/GameManager.h"

namespace {

// The run's writable folder, removed when the fuzzer exits (libFuzzer
// leaves through exit(), which runs static destructors; a crash keeps the
// folder for a look).
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tg-remote-fuzz-" + std::to_string(::getpid()));
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

ScratchFolder& scratch() {
  static ScratchFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setStderrLogging(false);
  std::filesystem::create_directories(scratch().path);
  eng::FileUtils::getInstance()->setWritablePath(scratch().path.string());
  eng::DeploymentSettings::setCurrent(eng::DeploymentSettings{});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the file; the rest is the body.
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  GameManager* gm = GameManager::getInstance();
  GameManager::resetForTests();
  if (data[0] & 1)
    gm->getPubInfoHttpComplete(200, body);
  else
    gm->getGameInfoHttpComplete(200, body);
  eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
  (void)store->getString("GMPlayPubKey");
  (void)store->getBool("GMisValidAndroid");
  (void)gm->getIsValidateForAndroid();
  return 0;
}
