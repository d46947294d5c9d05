#pragma once
// 16-bit mono PCM WAV files, the hand-over format to the MP3 encoder.

#include <string>
#include <vector>

namespace assetc {

// Samples in [-1, 1]; values outside are clipped.
void writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate);

struct WavMono16 {
  std::vector<float> samples;
  int sampleRate = 0;
};

// Reads a 16-bit mono PCM WAV file as sox writes it (chunks other than
// "fmt " and "data" are skipped). Throws BuildError naming the file when it
// is anything else.
WavMono16 readWavMono16(const std::string& path);

}  // namespace assetc
