#pragma once
// MP3 encoding with lame. Its LAME header records the encoder delay and
// padding, so gapless decoders play a loop without a gap.

#include <string>

namespace assetc {

// Encodes a WAV file to mp3Path (mono, constant bit rate). Throws BuildError
// naming sourceForErrors when lame fails.
void encodeMp3(const std::string& wavPath, const std::string& mp3Path, const std::string& sourceForErrors);

}  // namespace assetc
