// The game's language table against the packaged content: every row's
// text file, font and voice folder exist and belong together, so a row
// pointed at another language's font, voices or texts fails here.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Utf8.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssetRoot = TG_ASSET_ROOT;
const fs::path kVoiceSources = fs::path(TG_SOURCE_DIR) / "assets" / "voices";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code points a BMFont text file has glyphs for.
std::set<uint32_t> glyphsOf(const fs::path& fnt) {
  std::set<uint32_t> glyphs;
  std::istringstream lines(readText(fnt));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("char id=", 0) == 0) glyphs.insert(static_cast<uint32_t>(std::stoul(line.substr(8))));
  }
  return glyphs;
}

bool parseJson(const fs::path& path, rapidjson::Document& document) {
  document.Parse(readText(path).c_str());
  return !document.HasParseError() && document.IsObject();
}

class LanguageContentTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageContentTest, RowMatchesTheContent) {
  const LanguageManager::LanguageRow row = LanguageManager::rowForCode(GetParam());
  const std::string font = row.fontName ? row.fontName : "font_latin";
  const std::set<uint32_t> glyphs = glyphsOf(kAssetRoot / "fonts/FontName" / (font + ".fnt"));
  ASSERT_FALSE(glyphs.empty()) << font;

  rapidjson::Document texts;
  ASSERT_TRUE(parseJson(kAssetRoot / row.textFile, texts)) << row.textFile;
  for (const std::string& vehicle : AudioManager::_listVehicleName) {
    ASSERT_TRUE(texts.HasMember(vehicle.c_str()) && texts[vehicle.c_str()].IsString())
        << row.textFile << " has no name for " << vehicle;
    for (uint32_t c : eng::decodeUtf8(texts[vehicle.c_str()].GetString()))
      EXPECT_TRUE(c == '\n' || glyphs.count(c)) << font << " cannot draw U+" << std::hex << c << " of " << vehicle;
    EXPECT_TRUE(fs::is_regular_file(kAssetRoot / row.voiceFolder / (vehicle + ".mp3")))
        << row.voiceFolder << " has no voice for " << vehicle;
  }

  // The voice folder speaks the texts of the row's own language file.
  rapidjson::Document voice;
  const std::string folder = fs::path(row.voiceFolder).filename().string();
  ASSERT_TRUE(parseJson(kVoiceSources / (folder + ".json"), voice)) << folder;
  ASSERT_TRUE(voice.HasMember("texts") && voice["texts"].IsString());
  EXPECT_EQ(fs::path(voice["texts"].GetString()).filename(), fs::path(row.textFile).filename())
      << row.voiceFolder << " does not speak " << row.textFile;
}

INSTANTIATE_TEST_SUITE_P(EveryCode, LanguageContentTest, ::testing::ValuesIn(LanguageManager::knownCodes()),
                         [](const auto& info) { return info.param; });

}  // namespace
