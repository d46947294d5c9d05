/*
 * Turns a JSON font description into drawing settings and a character set, then into two output
 * files. readFontSource merges the code points of "characters" with those of each listed text
 * file; buildFont passes the result to buildBmFont and writes the page picture before the .fnt
 * that refers to it.
 */
#include "assetc/FontSource.h"

#include <filesystem>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/LanguageFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/Utf8.h"

namespace assetc {

FontSource readFontSource(const std::string& path, const std::string& sourceRoot) {
  rapidjson::Document doc = readJsonFile(path);
  FontSource source;
  source.fntPath = requireString(doc, "fnt", path);
  source.def.faceFile = requireString(doc, "face", path);
  source.def.faceIndex = static_cast<int>(numberOr(doc, "faceIndex", 0, path));
  source.def.pixelSize = static_cast<int>(numberOr(doc, "size", 64, path));
  source.def.outline = static_cast<int>(numberOr(doc, "outline", 4, path));
  if (source.def.pixelSize < 8 || source.def.pixelSize > 256 || source.def.outline < 0 || source.def.outline > 16) {
    throw BuildError(path, "size must be 8..256 and outline 0..16 pixels");
  }
  // Only the base name is kept, as the page lies beside the .fnt: "fonts/a/font_ru.fnt" gives
  // "font_ru.png".
  source.def.pageFileName = std::filesystem::path(source.fntPath).stem().string() + ".png";
  source.characters = codePointsOf(stringOr(doc, "characters", "", path), path);
  for (const std::string& textFile : stringList(doc, "texts", path)) {
    const std::string textPath = sourceRoot + "/" + textFile;
    // The empty list means no key is required here; just the values add characters, and the set
    // drops repeats between files.
    for (const auto& [key, text] : readLanguageFile(textPath, {})) {
      const auto points = codePointsOf(text, textPath);
      source.characters.insert(points.begin(), points.end());
    }
  }
  if (source.characters.empty()) {
    throw BuildError(path, "the font draws no characters: give \"texts\" or \"characters\"");
  }
  return source;
}

void buildFont(const FontSource& source, const std::string& root) {
  BmFont font = buildBmFont(source.def, source.characters);
  const std::filesystem::path fnt = std::filesystem::path(root) / source.fntPath;
  writePng(font.page, (fnt.parent_path() / source.def.pageFileName).string());
  writeTextFile(fnt.string(), font.fntText);
}

}  // namespace assetc
