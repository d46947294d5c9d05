#pragma once
// Spoken vehicle names: one voice-folder source names the espeak-ng voice
// and the language file whose texts it reads, with spellings to say in
// place of a text where the voice cannot read the written form (pinyin for
// Mandarin, kana for Japanese).
//
//   { "voice": "fr-fr", "speed": 120, "texts": "languages/fr.json",
//     "say": { "Car": "voiture" } }

#include <map>
#include <string>

namespace assetc {

struct VoiceFolder {
  std::string voice;
  int speed = 120;  // words per minute: slow and clear for small children
  int pitch = 55;
  std::map<std::string, std::string> lines;  // vehicle name -> what to say
};

// sourceRoot is the assets/ folder that "texts" is relative to.
VoiceFolder readVoiceFolder(const std::string& path, const std::string& sourceRoot);

// Writes <outputFolder>/<vehicle>.mp3 for every line.
void buildVoiceFolder(const VoiceFolder& folder, const std::string& outputFolder, const std::string& sourceForErrors);

}  // namespace assetc
