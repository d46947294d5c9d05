#pragma once
// The length an MP3 file declares for itself, read from its Xing/Info
// frame (which lame and most encoders write): a file that decodes to much
// less than that was cut short.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

struct Mp3Length {
  uint64_t samples = 0;  // per channel
  int sampleRate = 0;
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples) / sampleRate : 0.0; }
};

// True when the bytes start as an MP3 file does: an ID3v2 tag or an MPEG
// audio frame. The decoder would also take module and other music formats
// that are no content of ours (and some of its readers leak on damage).
bool looksLikeMp3(const uint8_t* data, size_t size);

// Nothing for a file without an Xing/Info frame count (the length is then
// unknown, not wrong).
std::optional<Mp3Length> declaredMp3Length(const uint8_t* data, size_t size);

}  // namespace eng
