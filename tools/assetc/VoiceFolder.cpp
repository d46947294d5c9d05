/*
 * Reads which voice speaks the vehicle names and with what words, then makes one MP3 per vehicle.
 * The spoken lines are settled and checked while reading, so the build step can pass them straight
 * to the speech program.
 */
#include "assetc/VoiceFolder.h"

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "assetc/LanguageFile.h"
#include "assetc/Mp3Encoder.h"
#include "assetc/Process.h"
#include "assetc/TempFolder.h"

namespace assetc {

VoiceFolder readVoiceFolder(const std::string& path, const std::string& sourceRoot) {
  rapidjson::Document doc = readJsonFile(path);
  VoiceFolder folder;
  folder.voice = requireString(doc, "voice", path);
  // The struct's own value is the default when the key is absent, and a fraction is cut off: 150.9
  // becomes 150.
  folder.speed = static_cast<int>(numberOr(doc, "speed", folder.speed, path));
  folder.pitch = static_cast<int>(numberOr(doc, "pitch", folder.pitch, path));
  const auto texts = readLanguageFile(sourceRoot + "/" + requireString(doc, "texts", path), vehicleNames());
  std::map<std::string, std::string> say;
  if (doc.HasMember("say")) {
    const auto& sayValue = doc["say"];
    if (!sayValue.IsObject()) throw BuildError(path, "\"say\" must be an object of vehicle: spoken text");
    for (const auto& m : sayValue.GetObject()) {
      if (!m.value.IsString()) throw BuildError(path, "\"say\" values must be strings");
      say[m.name.GetString()] = m.value.GetString();
    }
  }
  for (const std::string& vehicle : vehicleNames()) {
    auto spoken = say.find(vehicle);
    // A "say" entry replaces the language file's text, for names that should be spoken differently
    // from how they are written.
    std::string line = spoken != say.end() ? spoken->second : texts.at(vehicle);
    // The line becomes a command-line argument of its own, where a leading '-' would be taken for
    // an option.
    if (line.empty() || line[0] == '-') {
      throw BuildError(path, "the spoken text for \"" + vehicle + "\" must not be empty or start with '-'");
    }
    folder.lines[vehicle] = line;
  }
  // Runs after `lines` holds every vehicle, so a key not found there is a misspelt or unknown name
  // that would otherwise go unnoticed.
  for (const auto& [key, text] : say) {
    if (!folder.lines.count(key)) throw BuildError(path, "\"say\" names \"" + key + "\", which is no vehicle");
  }
  return folder;
}

void buildVoiceFolder(const VoiceFolder& folder, const std::string& outputFolder, const std::string& sourceForErrors) {
  // Holds the intermediate WAV files until the function ends, and is removed when a step throws
  // too.
  TempFolder scratch;
  for (const auto& [vehicle, line] : folder.lines) {
    const std::string wav = scratch.file(vehicle + ".wav");
    runProgram({"espeak-ng", "-v", folder.voice, "-s", std::to_string(folder.speed), "-p",
                std::to_string(folder.pitch), "-w", wav, line},
               sourceForErrors);
    encodeMp3(wav, outputFolder + "/" + vehicle + ".mp3", sourceForErrors);
  }
}

}  // namespace assetc
