/*
 * Converts between float samples and WAV bytes, holding the whole file in memory in both
 * directions. Small helpers put and get little-endian numbers and four-character tags. The reader
 * walks the chunks and returns at the first "data" chunk, which must follow "fmt "; the writer
 * emits a fixed 44-byte header and then the samples.
 */
#include "assetc/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"

namespace assetc {

namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Four characters of a chunk name ("RIFF", "data").
void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

void put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

// No bounds check here or in the other readers: the caller must first make sure the bytes exist.
uint32_t get32(const std::vector<unsigned char>& in, size_t at) {
  return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 | uint32_t(in[at + 3]) << 24;
}

uint16_t get16(const std::vector<unsigned char>& in, size_t at) { return uint16_t(in[at] | in[at + 1] << 8); }

bool tagAt(const std::vector<unsigned char>& in, size_t at, const char (&tag)[5]) {
  return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

WavMono16 readWavMono16(const std::string& path) {
  const std::vector<unsigned char> in = readFileBytes(path);
  if (in.size() < 12 || !tagAt(in, 0, "RIFF") || !tagAt(in, 8, "WAVE")) throw BuildError(path, "not a WAV file");
  WavMono16 wav;
  bool formatSeen = false;
  for (size_t at = 12; at + 8 <= in.size();) {
    const size_t size = get32(in, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, as adding a
    // huge size to body could.
    if (size > in.size() - body) throw BuildError(path, "a WAV chunk runs past the end of the file");
    if (tagAt(in, at, "fmt ")) {
      // The size test comes first, so the field reads stay inside the chunk.
      if (size < 16 || get16(in, body) != 1 || get16(in, body + 2) != 1 || get16(in, body + 14) != 16)
        throw BuildError(path, "expected 16-bit mono PCM");
      wav.sampleRate = static_cast<int>(get32(in, body + 4));
      formatSeen = true;
    } else if (tagAt(in, at, "data")) {
      if (!formatSeen) throw BuildError(path, "WAV data before its format");
      wav.samples.reserve(size / 2);
      // An odd last byte is dropped: a size of 5 gives two samples.
      for (size_t i = body; i + 1 < body + size; i += 2)
        wav.samples.push_back(static_cast<int16_t>(get16(in, i)) / 32767.0f);
      return wav;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  throw BuildError(path, "a WAV file without data");
}

void writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<uint32_t>(sampleRate));
  put32(out, static_cast<uint32_t>(sampleRate * 2));
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: -1.0 becomes -32767, stored as bytes 01 80.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }
  writeFileBytes(path, out);
}

}  // namespace assetc
