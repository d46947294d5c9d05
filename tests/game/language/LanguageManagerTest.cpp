/*
 * Checks how a language code turns into texts, a font and a voice folder, using a small set of
 * language files written to a temporary directory. Each test sets the device language or the
 * stored code, calls readFile() and then looks at the manager's texts and at the static fields of
 * LanguageManager and AudioManager. Those are shared by the whole process, so the fixture resets
 * them before every test. The remaining cases cover the info texts, which take the place of the
 * language's texts, and files that are missing or cannot be parsed.
 */
#include "game/language/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/audio/AudioManager.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own asset and data directories, so the results do not depend on the packaged
// content or on earlier settings.
class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart. The name of a parameterized test contains
    // a slash, so the path gains a level, which create_directories() makes as well.
    _dir = fs::temp_directory_path() / ("tg-lang-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir / "assets/Language");
    fs::create_directories(_dir / "data");
    write("Language/en.json", R"({"Car": "Car", "Bus": "Bus"})");
    write("Language/jp.json", R"({"Car": "くるま"})");
    write("Language/cn.json", R"({"Car": "汽车"})");
    write("Language/infoGame.json", R"({"COMPANY": "Tiny Garage"})");
    eng::FileUtils::getInstance()->setAssetRoot((_dir / "assets").string());
    eng::FileUtils::getInstance()->setWritablePath((_dir / "data").string());
    // These singletons outlive a test. They are cleared once the paths point to the new
    // directories, so nothing read earlier is carried over.
    eng::KeyValueStore::destroyInstance();
    AudioManager::resetSharedState();
    LanguageManager::getInstance()->reset();
  }
  void TearDown() override {
    eng::Device::setLanguageOverride("");
    // The store is closed before its directory is removed and the paths are reset.
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::getInstance()->reset();
    fs::remove_all(_dir);
  }
  void write(const std::string& relative, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the next readFile() opens it.
    std::ofstream(_dir / "assets" / relative) << text;
  }
  LanguageManager& languages() { return *LanguageManager::getInstance(); }

  fs::path _dir;
};

struct CodeCase {
  const char* stored;  // nullptr: nothing stored, the device decides
  const char* device;
  const char* voiceFolder;
  const char* font;
  const char* car;
  // Names a case in failure messages as stored/device, such as "cn/en", or "-/ja" when nothing is
  // stored.
  friend void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << (c.stored ? c.stored : "-") << "/" << c.device;
  }
};

class LanguageTableTest : public LanguageManagerTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LanguageTableTest, CodeChoosesVoiceFontAndTexts) {
  const CodeCase& c = GetParam();
  eng::Device::setLanguageOverride(c.device);
  if (c.stored) eng::KeyValueStore::getInstance()->setString("LANGUAGE", c.stored);
  languages().readFile();
  EXPECT_EQ(AudioManager::floderSound, c.voiceFolder);
  EXPECT_EQ(LanguageManager::fontName, c.font);
  EXPECT_EQ(languages().getStringForKey("Car"), c.car);
  // The code is kept as it was given, not as it was resolved: "zh" stays "zh" although its voices,
  // font and texts are those of "cn".
  EXPECT_EQ(AudioManager::languageCurrent, c.stored ? c.stored : c.device);
}

// Japanese is reached by "ja" from the device and by "jp" from the store. "pl" has no row of its
// own here and falls back to the English voices, Latin font and English texts.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageTableTest,
    ::testing::Values(CodeCase{nullptr, "ja", "Music/Speaker/japan", "font_jp", "くるま"},
                      CodeCase{nullptr, "pl", "Music/Speaker/english", "font_latin", "Car"},
                      CodeCase{"cn", "en", "Music/Speaker/china", "font_cn", "汽车"},
                      CodeCase{"zh", "en", "Music/Speaker/china", "font_cn", "汽车"},
                      CodeCase{"jp", "de", "Music/Speaker/japan", "font_jp", "くるま"},
                      // No German file in this fixture: the English texts show.
                      CodeCase{nullptr, "de", "Music/Speaker/german", "font_latin", "Car"}));

// readInfo() replaces the texts instead of adding to them, so "Car" is unknown until readFile()
// loads the language again.
TEST_F(LanguageManagerTest, InfoTextsReplaceTheLanguageUntilTheNextRead) {
  eng::Device::setLanguageOverride("en");
  languages().readFile();
  languages().readInfo();
  EXPECT_EQ(languages().getStringForKey("Car"), "KO CO");
  EXPECT_EQ(languages().getStringForKey("COMPANY"), "Tiny Garage");
  languages().readFile();
  EXPECT_EQ(languages().getStringForKey("Car"), "Car");
}

TEST_F(LanguageManagerTest, BrokenFileIsLoggedAndKeepsTheTextsInMemory) {
  eng::Device::setLanguageOverride("en");
  languages().readFile();
  // Cut off inside the object, so parsing fails. The chosen code still becomes current, as the log
  // shows, while a lookup goes on giving a usable name.
  write("Language/jp.json", "{\"Car\": ");
  eng::KeyValueStore::getInstance()->setString("LANGUAGE", "jp");
  eng::LogCapture logs;
  languages().readFile();
  EXPECT_TRUE(logs.contains("Error read file!"));
  EXPECT_TRUE(logs.contains("AudioManager::languageCurrent :jp"));
  EXPECT_EQ(languages().getStringForKey("Car"), "Car");
}

struct BadFileCase {
  const char* name;
  std::string content;  // empty: no file at all
  const char* logged;
};
// Prints only the name; one of the contents is 400,000 brackets long.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class LanguageBadFileTest : public LanguageManagerTest, public ::testing::WithParamInterface<BadFileCase> {};

// A missing, broken or hostile file of the chosen language is named in the
// log, and the child sees the English name in the Latin font, never a
// placeholder.
TEST_P(LanguageBadFileTest, ChildSeesTheEnglishTexts) {
  if (!GetParam().content.empty()) write("Language/ru.json", GetParam().content);
  eng::KeyValueStore::getInstance()->setString("LANGUAGE", "ru");
  eng::LogCapture logs;
  languages().readFile();
  EXPECT_TRUE(logs.contains(GetParam().logged)) << GetParam().name;
  EXPECT_TRUE(logs.contains("Language/ru.json"));
  EXPECT_EQ(languages().getStringForKey("Car"), "Car");
  // Texts and font fall back together, so the English name is drawn with a Latin font. The voice
  // folder does not depend on the text file and stays Russian.
  EXPECT_EQ(LanguageManager::fontName, "font_latin");
  EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/russian");
}

// A missing file is logged differently from one that cannot be used. Valid JSON whose top level is
// an array is refused like broken JSON, and so is nesting 200,000 levels deep, which must end in a
// logged error.
INSTANTIATE_TEST_SUITE_P(Files, LanguageBadFileTest,
                         ::testing::Values(BadFileCase{"Missing", "", "no file"},
                                           BadFileCase{"Broken", "{\"Car\": ", "Error read file!"},
                                           BadFileCase{"NotAnObject", "[\"Car\"]", "Error read file!"},
                                           BadFileCase{"NestedDeeperThanAnyLanguageFile",
                                                       "{\"Car\": " + std::string(200000, '[') +
                                                           std::string(200000, ']') + "}",
                                                       "Error read file!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// SetUp() resets the manager and nothing is read afterwards, so every lookup meets an empty table.
TEST_F(LanguageManagerTest, NothingLoadedGivesKoCo) {
  EXPECT_EQ(languages().getStringForKey("Car"), "KO CO");
}

}  // namespace
