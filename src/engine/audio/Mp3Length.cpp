/*
 * Reads header bytes to tell whether data starts like an MP3 and how long the file says it is.
 * declaredMp3Length skips an ID3v2 tag, checks for a layer III frame header, finds the Xing or
 * Info block behind the side information and multiplies its frame count by the samples per frame.
 * Sizes are checked before each read, and data that does not fit gives no length.
 */
#include "engine/audio/Mp3Length.h"

#include <cstring>

namespace eng {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

// Where the first frame starts: after an ID3v2 tag, whose size is stored
// in seven bits a byte.
size_t firstFrameOffset(const uint8_t* data, size_t size) {
  if (size < 10 || std::memcmp(data, "ID3", 3) != 0) return 0;
  // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the frame starts at 267, or at 277 with a
  // footer.
  const size_t tag = (static_cast<size_t>(data[6] & 0x7f) << 21) | (static_cast<size_t>(data[7] & 0x7f) << 14) |
                     (static_cast<size_t>(data[8] & 0x7f) << 7) | static_cast<size_t>(data[9] & 0x7f);
  const bool footer = (data[5] & 0x10) != 0;
  return 10 + tag + (footer ? 10 : 0);
}

}  // namespace

bool looksLikeMp3(const uint8_t* data, size_t size) {
  if (!data || size < 4) return false;
  if (std::memcmp(data, "ID3", 3) == 0) return true;
  // Version 1 and layer 0 are reserved values, which no real frame carries.
  const int version = (data[1] >> 3) & 3;
  const int layer = (data[1] >> 1) & 3;
  return data[0] == 0xff && (data[1] & 0xe0) == 0xe0 && version != 1 && layer != 0;
}

std::optional<Mp3Length> declaredMp3Length(const uint8_t* data, size_t size) {
  if (!data) return std::nullopt;
  const size_t start = firstFrameOffset(data, size);
  if (start + 4 > size) return std::nullopt;
  const uint8_t* header = data + start;
  if (header[0] != 0xff || (header[1] & 0xe0) != 0xe0) return std::nullopt;
  const int version = (header[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int layer = (header[1] >> 1) & 3;    // 1: layer III
  const int rateIndex = (header[2] >> 2) & 3;
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  static constexpr int kMpeg1Rates[] = {44100, 48000, 32000};
  // A 44100 Hz index means 22050 Hz in MPEG-2 and 11025 Hz in MPEG-2.5.
  const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
  const bool mono = ((header[3] >> 6) & 3) == 3;
  const size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const size_t tag = start + 4 + sideInfo;
  if (tag + 12 > size) return std::nullopt;
  if (std::memcmp(data + tag, "Xing", 4) != 0 && std::memcmp(data + tag, "Info", 4) != 0) return std::nullopt;
  const uint32_t flags = bigEndian32(data + tag + 4);
  if ((flags & 1) == 0) return std::nullopt;  // no frame count
  // 64 bits, since a 32-bit count times 1152 could overflow. 1000 MPEG-1 frames make 1152000
  // samples, 24 s at 48000 Hz.
  const uint64_t frames = bigEndian32(data + tag + 8);
  const uint64_t samplesPerFrame = version == 3 ? 1152 : 576;
  return Mp3Length{frames * samplesPerFrame, kMpeg1Rates[rateIndex] / divisor};
}

}  // namespace eng
