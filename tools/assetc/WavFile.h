#pragma once
// 16-bit mono PCM WAV files, the hand-over format to the MP3 encoder.

#include <string>
#include <vector>

namespace assetc {

// Samples in [-1, 1]; values outside are clipped.
void writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace assetc
