#include "assetc/SoxRecipe.h"

#include <cstdlib>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/Process.h"
#include "assetc/TempFolder.h"

namespace assetc {

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> list;
  std::string word;
  while (in >> word) list.push_back(word);
  return list;
}

// sox's repeatable mode seeds its noise and dither the same way every run.
const std::vector<std::string> kSoxStart = {"sox", "-R", "-V1"};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

SoxLayer parseVoiceLayer(const std::string& text, const std::string& file, int number) {
  const auto bar1 = text.find('|');
  const auto bar2 = bar1 == std::string::npos ? std::string::npos : text.find('|', bar1 + 1);
  const auto head = words(text.substr(0, bar1));
  const std::string where = "line " + std::to_string(number) + ": ";
  if (bar2 == std::string::npos || head.size() != 2) {
    throw BuildError(file, where + "expected \"voice: <voice> <pitch> | <text> | <effects>\"");
  }
  SoxLayer layer;
  layer.voice = head[0];
  layer.pitch = std::atoi(head[1].c_str());
  layer.text = trimmed(text.substr(bar1 + 1, bar2 - bar1 - 1));
  layer.effects = words(text.substr(bar2 + 1));
  if (layer.text.empty() || layer.text[0] == '-' || layer.pitch < 0 || layer.pitch > 99) {
    throw BuildError(file, where + "a voice layer needs a pitch 0..99 and a text not starting with '-'");
  }
  return layer;
}

}  // namespace

SoxRecipe parseSoxRecipe(const std::string& text, const std::string& nameForErrors) {
  SoxRecipe recipe;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    if (line.rfind("layer:", 0) == 0) {
      auto effects = words(line.substr(6));
      if (effects.empty()) throw BuildError(nameForErrors, "line " + std::to_string(number) + ": empty layer");
      recipe.layers.push_back(SoxLayer{effects, "", 50, ""});
    } else if (line.rfind("voice:", 0) == 0) {
      recipe.layers.push_back(parseVoiceLayer(line.substr(6), nameForErrors, number));
    } else if (line.rfind("master:", 0) == 0) {
      recipe.master = words(line.substr(7));
    } else {
      throw BuildError(nameForErrors,
                       "line " + std::to_string(number) + ": expected \"layer:\", \"voice:\" or \"master:\", got \"" + line + "\"");
    }
  }
  if (recipe.layers.empty()) {
    throw BuildError(nameForErrors, "a sound recipe needs at least one \"layer:\" line");
  }
  return recipe;
}

void renderSoxRecipe(const SoxRecipe& recipe, const std::string& wavPath, const std::string& sourceForErrors) {
  TempFolder scratch;
  std::vector<std::string> layerFiles;
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    const std::string file = scratch.file("layer" + std::to_string(i) + ".wav");
    const SoxLayer& layer = recipe.layers[i];
    std::vector<std::string> argv = kSoxStart;
    if (layer.voice.empty()) {
      argv.push_back("-n");
    } else {
      const std::string spoken = scratch.file("voice" + std::to_string(i) + ".wav");
      runProgram({"espeak-ng", "-v", layer.voice, "-p", std::to_string(layer.pitch), "-w", spoken, layer.text},
                 sourceForErrors);
      argv.push_back(spoken);
    }
    argv.insert(argv.end(), {"-r", "44100", "-c", "1", "-b", "16", file});
    argv.insert(argv.end(), layer.effects.begin(), layer.effects.end());
    runProgram(argv, sourceForErrors);
    layerFiles.push_back(file);
  }
  std::string mixed = layerFiles.front();
  if (layerFiles.size() > 1) {
    mixed = scratch.file("mix.wav");
    std::vector<std::string> argv = kSoxStart;
    argv.push_back("-m");
    argv.insert(argv.end(), layerFiles.begin(), layerFiles.end());
    argv.push_back(mixed);
    runProgram(argv, sourceForErrors);
  }
  std::vector<std::string> argv = kSoxStart;
  argv.insert(argv.end(), {mixed, "-b", "16", wavPath});
  argv.insert(argv.end(), recipe.master.begin(), recipe.master.end());
  runProgram(argv, sourceForErrors);
}

}  // namespace assetc
