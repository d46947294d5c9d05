// Feeds arbitrary bytes to the settings store as its database file: it
// opens (or keeps the damaged file aside and starts empty), answers reads
// with the caller's default or a stored value, and takes a write.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path dir = [] {
    std::string name = (fs::temp_directory_path() / "tg-settings-fuzz-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    std::atexit([] { fs::remove_all(scratch()); });
    return fs::path(name);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setStderrLogging(false), true);  // refusals are expected
  (void)quiet;
  for (const auto& entry : fs::directory_iterator(scratch())) fs::remove_all(entry.path());
  const fs::path file = scratch() / "settings.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    eng::KeyValueStore store(file.string());
    (void)store.getInt("LEVEL", 0);
    (void)store.getString("LANGUAGE", "en");
    (void)store.getBool("bMusic", true);
    store.setBool("bSpeaker", false);
    if (store.getBool("bSpeaker", true)) std::abort();  // a write is read back, on disk or in memory
    store.flush();
  }
  return 0;
}
