// What one answer of a remote file costs the frame it arrives in. The
// handlers run on the main thread, so a hostile answer of the HTTP
// client's largest size (1 MiB) must stay far below a frame (20 ms):
// the publisher file is split into five fields at most, and a game info
// of more than a few hundred elements is not parsed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/app/GameManager.h"

namespace {

constexpr size_t kLargestAnswer = 1u << 20;

struct RemoteFilesSetUp {
  RemoteFilesSetUp() {
    eng::setStderrLogging(false);
    std::filesystem::create_directories(dir);
    eng::FileUtils::getInstance()->setWritablePath(dir.string());
    eng::DeploymentSettings::setCurrent(eng::DeploymentSettings{});
  }
  ~RemoteFilesSetUp() {
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tg-remote-bench-" + std::to_string(::getpid()));
};

// A million empty fields: the worst case of the old split.
void BM_PublisherAnswer_MillionFields(benchmark::State& state) {
  RemoteFilesSetUp setUp;
  const std::string body(kLargestAnswer, ';');
  for (auto _ : state) GameManager::getInstance()->getPubInfoHttpComplete(200, body);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_PublisherAnswer_MillionFields)->Unit(benchmark::kMillisecond);

// A megabyte of plist entries: the worst case of parsing it (twice, before).
void BM_GameInfoAnswer_MegabyteOfEntries(benchmark::State& state) {
  RemoteFilesSetUp setUp;
  std::string body = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
  while (body.size() < kLargestAnswer - 64) body += "<key>k</key><true/>";
  body += "</dict></plist>";
  for (auto _ : state) GameManager::getInstance()->getGameInfoHttpComplete(200, body);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_GameInfoAnswer_MegabyteOfEntries)->Unit(benchmark::kMillisecond);

// The answers the game expects, for scale (the game info writes its copy).
void BM_PublisherAnswer_Good(benchmark::State& state) {
  RemoteFilesSetUp setUp;
  for (auto _ : state) GameManager::getInstance()->getPubInfoHttpComplete(200, "tinygarage;pub:Tiny Garage;page;1\n");
}
BENCHMARK(BM_PublisherAnswer_Good)->Unit(benchmark::kMicrosecond);

void BM_GameInfoAnswer_Good(benchmark::State& state) {
  RemoteFilesSetUp setUp;
  const std::string body =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>isValid</key><true/><key>isValidAndroid</key>"
      "<true/><key>percentInter</key><real>0.5</real></dict></plist>";
  for (auto _ : state) GameManager::getInstance()->getGameInfoHttpComplete(200, body);
}
BENCHMARK(BM_GameInfoAnswer_Good)->Unit(benchmark::kMicrosecond);

}  // namespace
