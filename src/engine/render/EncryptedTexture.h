#pragma once
// The encrypted texture container: a PNG, compressed with zlib, encrypted
// with AES-128 in counter mode. Layout (integers little-endian):
//
//   offset  size  field
//   0       4     magic "TGTX"
//   4       4     version, 1
//   8       16    nonce: the initial counter block
//   24      4     payload length in bytes (what follows the header)
//   28      4     length of the PNG after decompression
//   32      ...   payload: AES-128-CTR(zlib(PNG))
//
// The asset build writes it; the texture cache recognises it by its magic
// whatever the file is called.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct TextureKey {
  std::array<uint8_t, 16> bytes{};
  // Part 0 gives the first four key bytes, most significant byte first.
  static TextureKey fromParts(const std::array<uint32_t, 4>& parts);
};

bool isEncryptedTexture(const uint8_t* data, size_t size);

// Builds the container around `png`. The nonce is derived from the
// content, so the same picture and key always give the same bytes (the
// asset build stays reproducible) and two different pictures never share
// a counter stream.
std::vector<uint8_t> writeEncryptedTexture(const std::vector<uint8_t>& png, const TextureKey& key);

// The PNG inside `container`, or empty after one log line naming `path`
// and the reason (damaged header, wrong key, truncated payload).
std::vector<uint8_t> readEncryptedTexture(const std::vector<uint8_t>& container, const TextureKey& key,
                                          const std::string& path);

}  // namespace eng
