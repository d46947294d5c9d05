/*
 * Loads a language file into a map sorted by key, stopping at the first fault. readLanguageFile
 * fetches the text and parseLanguageText checks it. The caller decides which keys must exist:
 * readFontSource passes none, while vehicleNames supplies the full list of names.
 */
#include "assetc/LanguageFile.h"

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/OutputFile.h"

namespace assetc {

// The list is built on the first call and shared by reference afterwards, so callers may keep the
// reference.
const std::vector<std::string>& vehicleNames() {
  static const std::vector<std::string> names = {
      "AirPlane", "Ambulance", "Bus",       "Car",        "FireTruck", "Loader",    "Motocycle",
      "Police",   "Ship",      "Truck",     "Train",      "DumpTruck", "RoadRoller", "MiniCrane",
      "Submarine", "AugerExcavator", "ConcreteMixerTruck"};
  return names;
}

std::map<std::string, std::string> parseLanguageText(const std::string& text, const std::string& nameForErrors,
                                                     const std::vector<std::string>& requiredKeys) {
  rapidjson::Document document = parseJsonText(text, nameForErrors);
  if (!document.IsObject()) {
    throw BuildError(nameForErrors, "a language file must be one JSON object of key: text");
  }
  std::map<std::string, std::string> texts;
  for (const auto& member : document.GetObject()) {
    const std::string key = member.name.GetString();
    // The type is tested first because GetStringLength may be called on a string value only.
    if (!member.value.IsString() || member.value.GetStringLength() == 0) {
      throw BuildError(nameForErrors, "the text of \"" + key + "\" must be a non-empty string");
    }
    // RapidJSON keeps repeated members of an object, so a second one arrives here; emplace leaves
    // the first text in place and returns false.
    if (!texts.emplace(key, member.value.GetString()).second) {
      throw BuildError(nameForErrors, "key \"" + key + "\" appears twice");
    }
  }
  for (const std::string& key : requiredKeys) {
    if (!texts.count(key)) {
      throw BuildError(nameForErrors, "missing key \"" + key + "\"");
    }
  }
  return texts;
}

std::map<std::string, std::string> readLanguageFile(const std::string& path,
                                                    const std::vector<std::string>& requiredKeys) {
  return parseLanguageText(readTextFile(path), path, requiredKeys);
}

}  // namespace assetc
