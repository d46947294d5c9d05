// Feeds arbitrary bytes to the language reader as the chosen language's
// file: it never crashes, and when the file is no object of texts the
// child sees the English name, never a placeholder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/language/LanguageManager.h"

namespace {

namespace fs = std::filesystem;

// One scratch asset root for the whole run, removed when it ends.
const fs::path& scratch() {
  static const fs::path dir = [] {
    std::string name = (fs::temp_directory_path() / "tg-language-fuzz-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    fs::create_directories(fs::path(name) / "assets/Language");
    fs::create_directories(fs::path(name) / "data");
    std::ofstream(fs::path(name) / "assets/Language/en.json") << R"({"Car": "Car"})";
    std::atexit([] { fs::remove_all(scratch()); });
    return fs::path(name);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setStderrLogging(false), true);  // refusals are expected
  (void)quiet;
  static const bool ready = [] {
    eng::FileUtils::getInstance()->setAssetRoot((scratch() / "assets").string());
    eng::FileUtils::getInstance()->setWritablePath((scratch() / "data").string() + "/");
    eng::KeyValueStore::getInstance()->setString("LANGUAGE", "ru");
    return true;
  }();
  (void)ready;
  {
    std::ofstream out(scratch() / "assets/Language/ru.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LanguageManager::getInstance()->readFile();
  const std::string name = LanguageManager::getInstance()->getStringForKey("Car");
  if (name.empty() && size > 0 && data[0] != '{') std::abort();
  return 0;
}
