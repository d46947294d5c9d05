/*
 * Reads a sound recipe and renders it by running sox and espeak-ng. parseSoxRecipe turns each line
 * into a layer, the master chain or the loop settings. renderSoxRecipe then makes one WAV per
 * layer, mixes them, applies the master chain and, if a loop was asked for, reads the finished
 * file back and folds it with foldIntoLoop. A recipe becomes a loop by having a positive
 * loopSeconds; there is no separate flag.
 */
#include "assetc/SoxRecipe.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/Process.h"
#include "assetc/TempFolder.h"
#include "assetc/WavFile.h"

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

// Gets the line without its "voice:" prefix and cuts it at the first two bars. "en-us+f4 80 | yay
// | pad 0.1 gain -3" gives the voice en-us+f4, pitch 80, the text "yay" and four effect words. The
// spoken text therefore cannot contain a bar; a third one ends up among the effects.
SoxLayer parseVoiceLayer(const std::string& text, const std::string& file, int number) {
  const auto bar1 = text.find('|');
  // Without this guard a missing first bar would make bar1 + 1 wrap round to 0.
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
  // The text goes to espeak-ng as an argument of its own, where a leading dash would be read as an
  // option.
  if (layer.text.empty() || layer.text[0] == '-' || layer.pitch < 0 || layer.pitch > 99) {
    throw BuildError(file, where + "a voice layer needs a pitch 0..99 and a text not starting with '-'");
  }
  return layer;
}

void parseLoop(const std::string& text, SoxRecipe& recipe, const std::string& file, int number) {
  std::istringstream in(text);
  std::string rest;
  // Reading a further word must fail, so "1.0 0.2 0.3" is refused. The half-period limit also
  // keeps the crossfade inside the period, which foldIntoLoop needs for its indices.
  if (!(in >> recipe.loopSeconds >> recipe.crossfadeSeconds) || (in >> rest) || !(recipe.loopSeconds > 0.0) ||
      !(recipe.crossfadeSeconds > 0.0) || recipe.crossfadeSeconds > recipe.loopSeconds / 2) {
    throw BuildError(file, "line " + std::to_string(number) +
                               ": expected \"loop: <period seconds> <crossfade seconds>\", the crossfade at most half "
                               "the period");
  }
}

}  // namespace

std::vector<float> foldIntoLoop(const std::vector<float>& mix, int sampleRate, double loopSeconds,
                                double crossfadeSeconds, const std::string& sourceForErrors) {
  const auto period = static_cast<size_t>(std::lround(loopSeconds * sampleRate));
  const auto crossfade = static_cast<size_t>(std::lround(crossfadeSeconds * sampleRate));
  if (mix.size() < period + crossfade) {
    throw BuildError(sourceForErrors, "a loop of " + std::to_string(loopSeconds) + " s with a crossfade of " +
                                          std::to_string(crossfadeSeconds) + " s needs a mix that long; it is " +
                                          std::to_string(double(mix.size()) / sampleRate) + " s");
  }
  std::vector<float> loop(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(period));
  // Equal-power crossfade: the sound is steady (engines, winches, water), so
  // the two parts are mostly uncorrelated and keep their loudness this way.
  // Sample period - 1 is followed by sample period of the mix, which the
  // start of the loop now is.
  const double quarterTurn = std::acos(0.0);
  // At i = 0 the sine is 0 and the cosine 1, so the loop begins with mix[period], the sample that
  // follows its last one. By the end of the crossfade the weights have swapped and the loop runs
  // on into the untouched mix. The squares of the weights add up to 1 throughout.
  for (size_t i = 0; i < crossfade; ++i) {
    const double angle = quarterTurn * double(i) / double(crossfade);
    loop[i] = float(mix[i] * std::sin(angle) + mix[period + i] * std::cos(angle));
  }
  return loop;
}

// Goes line by line and counts blank lines and comments too, so that the numbers in errors match
// the file. Later "master:" and "loop:" lines replace earlier ones, while layers add up in file
// order.
SoxRecipe parseSoxRecipe(const std::string& text, const std::string& nameForErrors) {
  SoxRecipe recipe;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Only the start is trimmed. A carriage return at the end does no harm to the effect lists,
    // since words() splits on it as white space.
    line = line.substr(first);
    if (line.rfind("layer:", 0) == 0) {
      auto effects = words(line.substr(6));
      if (effects.empty()) throw BuildError(nameForErrors, "line " + std::to_string(number) + ": empty layer");
      // The empty voice marks the layer as synthesised, which is what the renderer tests; pitch
      // and text then go unused.
      recipe.layers.push_back(SoxLayer{effects, "", 50, ""});
    } else if (line.rfind("voice:", 0) == 0) {
      recipe.layers.push_back(parseVoiceLayer(line.substr(6), nameForErrors, number));
    } else if (line.rfind("master:", 0) == 0) {
      recipe.master = words(line.substr(7));
    } else if (line.rfind("loop:", 0) == 0) {
      parseLoop(line.substr(5), recipe, nameForErrors, number);
    } else {
      throw BuildError(nameForErrors,
                       "line " + std::to_string(number) + ": expected \"layer:\", \"voice:\", \"master:\" or \"loop:\", got \"" + line + "\"");
    }
  }
  if (recipe.layers.empty()) {
    throw BuildError(nameForErrors, "a sound recipe needs at least one \"layer:\" line");
  }
  return recipe;
}

// sox takes its arguments by position: global options, input, output format, output file, then
// effects. Each argument list below is put together in that order.
void renderSoxRecipe(const SoxRecipe& recipe, const std::string& wavPath, const std::string& sourceForErrors) {
  TempFolder scratch;
  std::vector<std::string> layerFiles;
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    const std::string file = scratch.file("layer" + std::to_string(i) + ".wav");
    const SoxLayer& layer = recipe.layers[i];
    std::vector<std::string> argv = kSoxStart;
    if (layer.voice.empty()) {
      // The null input: the sound comes from the layer's effects, such as synth.
      argv.push_back("-n");
    } else {
      const std::string spoken = scratch.file("voice" + std::to_string(i) + ".wav");
      runProgram({"espeak-ng", "-v", layer.voice, "-p", std::to_string(layer.pitch), "-w", spoken, layer.text},
                 sourceForErrors);
      argv.push_back(spoken);
    }
    // Every layer is brought to the same rate, channel count and sample size, whatever espeak-ng
    // wrote, because sox mixes only inputs of equal rate.
    argv.insert(argv.end(), {"-r", "44100", "-c", "1", "-b", "16", file});
    argv.insert(argv.end(), layer.effects.begin(), layer.effects.end());
    runProgram(argv, sourceForErrors);
    layerFiles.push_back(file);
  }
  std::string mixed = layerFiles.front();
  // Mixing takes at least two inputs, so a single layer goes straight to the master step.
  if (layerFiles.size() > 1) {
    mixed = scratch.file("mix.wav");
    std::vector<std::string> argv = kSoxStart;
    argv.push_back("-m");
    argv.insert(argv.end(), layerFiles.begin(), layerFiles.end());
    argv.push_back(mixed);
    runProgram(argv, sourceForErrors);
  }
  // Runs even with an empty master chain, as this is the step that writes wavPath.
  std::vector<std::string> argv = kSoxStart;
  argv.insert(argv.end(), {mixed, "-b", "16", wavPath});
  argv.insert(argv.end(), recipe.master.begin(), recipe.master.end());
  runProgram(argv, sourceForErrors);
  // Folding comes after the master chain, so an effect that fades or rings at the ends works on
  // the long mix and cannot disturb the finished seam.
  if (recipe.loopSeconds > 0.0) {
    const WavMono16 mix = readWavMono16(wavPath);
    writeWavMono16(wavPath,
                   foldIntoLoop(mix.samples, mix.sampleRate, recipe.loopSeconds, recipe.crossfadeSeconds, sourceForErrors),
                   mix.sampleRate);
  }
}

}  // namespace assetc
