#pragma once
// Sound effects from recipes: a text file of sox effect chains.
//
//   # a soft pop
//   layer: synth 0.12 sine 600-300 fade q 0.005 0.12 0.1
//   layer: synth 0.05 pinknoise fade q 0.001 0.05 0.04 gain -18
//   master: gain -n -3
//
//   voice: en-us+f4 80 | yay | pad 0.1 gain -3
//
// Every "layer:" line is rendered from silence by sox at 44.1 kHz mono; a
// "voice:" line is a word spoken by espeak-ng (voice, pitch 0..99 | text |
// sox effects), for cheers. The layers are mixed and the "master:" chain
// (optional) runs on the mix.
//
//   loop: 1.0 0.2
//
// makes a sound that a game plays in a loop: the mix is cut to a period of
// 1.0 s whose first 0.2 s are crossfaded with what was rendered after the
// period, so the end meets the start without a gap or a click. Render the
// layers at least period + crossfade long and give them no fade-out.

#include <string>
#include <vector>

namespace assetc {

struct SoxLayer {
  std::vector<std::string> effects;
  std::string voice;  // empty for a synthesised layer
  int pitch = 50;
  std::string text;
};

struct SoxRecipe {
  std::vector<SoxLayer> layers;
  std::vector<std::string> master;
  // Both zero for a one-shot sound.
  double loopSeconds = 0.0;
  double crossfadeSeconds = 0.0;
};

// The mix folded onto one period as the "loop:" line describes. Throws
// BuildError when the mix is shorter than period + crossfade.
std::vector<float> foldIntoLoop(const std::vector<float>& mix, int sampleRate, double loopSeconds,
                                double crossfadeSeconds, const std::string& sourceForErrors);

// Throws BuildError naming the file on an unknown line or a recipe without
// layers.
SoxRecipe parseSoxRecipe(const std::string& text, const std::string& nameForErrors);

// Renders the recipe into a WAV file through sox.
void renderSoxRecipe(const SoxRecipe& recipe, const std::string& wavPath, const std::string& sourceForErrors);

}  // namespace assetc
