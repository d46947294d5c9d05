#pragma once
// The current language: its voice folder, the bitmap font of its script and
// the on-screen texts by key, from one JSON file per language.

#include <rapidjson/document.h>

#include <string>
#include <vector>

class LanguageManager {
 public:
  static LanguageManager* getInstance();

  // Base name of the current script's bitmap font ("fonts/FontName/%s.fnt").
  static std::string fontName;

  // Chooses the language (stored "LANGUAGE", else the device's code) and
  // loads its text file; sets the voice folder and font as it goes.
  void readFile();
  // Loads the info texts into the same document, until the next readFile().
  void readInfo();
  // The text under `key` in the document last loaded, or "KO CO".
  std::string getStringForKey(const std::string& key) const;

  // The font of the Latin scripts, and of the English texts.
  static constexpr const char* kLatinFont = "font_latin";

  struct LanguageRow {
    const char* voiceFolder;
    const char* fontName;  // nullptr: the font stays as it is
    const char* textFile;
  };
  // The row of the language table that `code` selects (English for any
  // code the game does not speak).
  static LanguageRow rowForCode(const std::string& code);
  // Whether `code` has a row of its own in the table (not the fallback).
  static bool speaksCode(const std::string& code);

  // The code the game speaks now: the stored "LANGUAGE", else the device's.
  static std::string currentCode();
  // The bitmap font file of the script of `code` ("fonts/FontName/font_ru.fnt").
  static std::string fontFileForCode(const std::string& code);
  // The text under `key` in the language file of `code`, read on its own:
  // the loaded document (language or info texts) stays as it is. Empty
  // when the file or the key is missing.
  std::string getStringInLanguage(const std::string& code, const std::string& key) const;
  // Every code the table answers to, in table order (aliases included).
  static std::vector<std::string> knownCodes();

  // Drops the loaded texts and the font choice (tests).
  void reset();

 private:
  LanguageManager() = default;
  // False (and a log line naming the file) when it is missing or broken;
  // the texts in memory then stay as they are.
  bool parseTextFile(const std::string& path);

  rapidjson::Document _document;
  std::string _languageFile;
  std::string _infoFile = "Language/infoGame.json";
};
