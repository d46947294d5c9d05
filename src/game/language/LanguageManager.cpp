/*
 * Turns a language code into a voice folder, a font name and on-screen texts, and looks texts up
 * by key. Codes go through one table, where rowForCode gives the first match or the English row.
 * readFile passes the current code through it, hands the voice folder to AudioManager and loads
 * the texts into a shared document. readInfo loads into that same document, so getStringForKey
 * answers from whichever was loaded last, and the language texts return only with another
 * readFile. getStringInLanguage parses a document of its own and leaves the shared one alone.
 */
#include "game/language/LanguageManager.h"

#include <algorithm>
#include <array>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/audio/AudioManager.h"

std::string LanguageManager::fontName = LanguageManager::kLatinFont;

namespace {

// An entry with a single code holds nullptr in the second slot, so loops over codes must skip
// nulls.
struct TableEntry {
  std::array<const char*, 2> codes;
  LanguageManager::LanguageRow row;
};

// Compared in order; the first match wins. The picker stores "jp", "ko" and
// "cn"; devices report "ja", "ko", "zh" and sometimes "in".
const TableEntry kLanguageTable[] = {
    {{"en", nullptr}, {"Music/Speaker/english", nullptr, "Language/en.json"}},
    {{"nl", nullptr}, {"Music/Speaker/netherland", nullptr, "Language/nl.json"}},
    {{"ko", nullptr}, {"Music/Speaker/korea", "font_kr", "Language/kr.json"}},
    {{"pt", nullptr}, {"Music/Speaker/potu", nullptr, "Language/pt.json"}},
    {{"ru", nullptr}, {"Music/Speaker/russian", "font_ru", "Language/ru.json"}},
    {{"es", nullptr}, {"Music/Speaker/spanish", nullptr, "Language/sp.json"}},
    {{"tr", nullptr}, {"Music/Speaker/turkey", nullptr, "Language/tk.json"}},
    {{"cn", nullptr}, {"Music/Speaker/china", "font_cn", "Language/cn.json"}},
    {{"zh", "tw"}, {"Music/Speaker/china", "font_cn", "Language/cn.json"}},
    {{"jp", nullptr}, {"Music/Speaker/japan", "font_jp", "Language/jp.json"}},
    {{"ja", nullptr}, {"Music/Speaker/japan", "font_jp", "Language/jp.json"}},
    {{"fr", nullptr}, {"Music/Speaker/french", nullptr, "Language/fr.json"}},
    {{"de", nullptr}, {"Music/Speaker/german", nullptr, "Language/ge.json"}},
    {{"id", "in"}, {"Music/Speaker/indo", nullptr, "Language/id.json"}},
    {{"th", nullptr}, {"Music/Speaker/thai", "font_th", "Language/th.json"}},
    {{"vi", nullptr}, {"Music/Speaker/vietnam", nullptr, "Language/vi.json"}},
    {{"it", nullptr}, {"Music/Speaker/italy", nullptr, "Language/it.json"}},
};

// Names the same text file as the "en" row; readFile compares the paths to tell whether English
// has already been tried.
const LanguageManager::LanguageRow kFallbackRow = {"Music/Speaker/english", nullptr, "Language/en.json"};
// A language file is one object of texts; anything nested deeper is not one.
constexpr int kMaxNesting = 8;

}  // namespace

// Created on first use and never deleted, so the pointer stays valid until the program ends.
LanguageManager* LanguageManager::getInstance() {
  static LanguageManager* instance = new LanguageManager();
  return instance;
}

// The match is exact and case-sensitive: "zh" finds the Chinese row, while "zh-TW" or an empty
// code gets English.
LanguageManager::LanguageRow LanguageManager::rowForCode(const std::string& code) {
  for (const TableEntry& entry : kLanguageTable)
    for (const char* c : entry.codes)
      if (c && code == c) return entry.row;
  return kFallbackRow;
}

// The result may be a code without a row, so callers pass it through rowForCode or check it first.
std::string LanguageManager::currentCode() {
  return eng::KeyValueStore::getInstance()->getString("LANGUAGE", eng::Device::getLanguageCode());
}

std::string LanguageManager::fontFileForCode(const std::string& code) {
  // Rows without a font of their own are the Latin-script languages.
  const LanguageRow row = rowForCode(code);
  // "jp" gives fonts/FontName/font_jp.fnt and "de" gives fonts/FontName/font_latin.fnt. A null
  // font means Latin here, unlike in readFile, where it means no change.
  return std::string("fonts/FontName/") + (row.fontName ? row.fontName : "font_latin") + ".fnt";
}

// The file is read and parsed anew on each call, and the text is returned as a copy because the
// parsed document ends with the call.
std::string LanguageManager::getStringInLanguage(const std::string& code, const std::string& key) const {
  eng::FileUtils* files = eng::FileUtils::getInstance();
  const std::string path = rowForCode(code).textFile;
  if (!files->isFileExist(path)) return "";
  const std::string text = files->getStringFromFile(path);
  rapidjson::Document parsed;
  parsed.Parse(text.c_str(), text.size());
  if (parsed.HasParseError() || !parsed.IsObject()) {
    eng::log("LanguageManager: %s is not a JSON object of texts", path.c_str());
    return "";
  }
  const rapidjson::Document& texts = parsed;
  auto member = texts.FindMember(key.c_str());
  // The type is checked before GetString, which may only be called on a string value.
  if (member == texts.MemberEnd() || !member->value.IsString()) return "";
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Tells "en" apart from an unknown code, which rowForCode would answer with the same English
// texts.
bool LanguageManager::speaksCode(const std::string& code) {
  const std::vector<std::string> codes = knownCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::vector<std::string> LanguageManager::knownCodes() {
  std::vector<std::string> codes;
  for (const TableEntry& entry : kLanguageTable)
    for (const char* c : entry.codes)
      if (c) codes.emplace_back(c);
  return codes;
}

void LanguageManager::readFile() {
  std::string code = currentCode();
  // Keeps the code as it was found, even when it has no row and the texts turn out English.
  AudioManager::languageCurrent = code;
  eng::log("AudioManager::languageCurrent :%s", code.c_str());

  LanguageRow row = rowForCode(code);
  AudioManager::floderSound = row.voiceFolder;
  if (row.fontName) fontName = row.fontName;
  _languageFile = row.textFile;
  // Done when the file loaded, or when the one that failed was the English file itself and a
  // second try would be pointless.
  if (parseTextFile(_languageFile) || _languageFile == kFallbackRow.textFile) return;
  // The child must never see a placeholder where the vehicle's name goes.
  eng::log("LanguageManager: showing the English texts instead of %s", _languageFile.c_str());
  // The font follows the texts: English needs Latin letters even if the row chose font_jp. If this
  // load fails too, the earlier texts and the font set above stay.
  if (parseTextFile(kFallbackRow.textFile)) fontName = kLatinFont;
}

// If the load fails, the previous texts remain and info keys they lack read as "KO CO".
void LanguageManager::readInfo() { parseTextFile(_infoFile); }

bool LanguageManager::parseTextFile(const std::string& path) {
  eng::FileUtils* files = eng::FileUtils::getInstance();
  if (!files->isFileExist(path)) {
    eng::log("LanguageManager: no file %s", path.c_str());
    return false;  // the texts in memory stay as they are
  }
  std::string text = files->getStringFromFile(path);
  rapidjson::Document parsed;
  // Depth is checked before parsing, and the iterative parser does not recurse, so nested input
  // cannot use up the call stack.
  const bool shallow = eng::jsonNestingWithin(text, kMaxNesting);
  if (shallow) parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (!shallow || parsed.HasParseError() || !parsed.IsObject()) {
    eng::log("Error read file! %s", path.c_str());
    return false;
  }
  // Reached only after every check, so a bad file never replaces good texts. The old ones are
  // freed with the local document on return.
  _document.Swap(parsed);
  return true;
}

std::string LanguageManager::getStringForKey(const std::string& key) const {
  // Before the first load the document is null, and FindMember may only be called on an object.
  if (!_document.IsObject()) return "KO CO";
  auto member = _document.FindMember(key.c_str());
  if (member == _document.MemberEnd() || !member->value.IsString()) return "KO CO";
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

void LanguageManager::reset() {
  // A fresh document is null, so lookups give "KO CO" until the next load.
  _document = rapidjson::Document();
  _languageFile.clear();
  fontName = kLatinFont;
}
