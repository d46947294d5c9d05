#include "assetc/SoxRecipe.h"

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
      recipe.layers.push_back(effects);
    } else if (line.rfind("master:", 0) == 0) {
      recipe.master = words(line.substr(7));
    } else {
      throw BuildError(nameForErrors,
                       "line " + std::to_string(number) + ": expected \"layer:\" or \"master:\", got \"" + line + "\"");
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
    std::vector<std::string> argv = kSoxStart;
    argv.insert(argv.end(), {"-n", "-r", "44100", "-c", "1", "-b", "16", file});
    argv.insert(argv.end(), recipe.layers[i].begin(), recipe.layers[i].end());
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
