// Feeds arbitrary bytes to the encrypted-texture reader: damaged
// containers must give nothing, never a crash or an oversized allocation.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/EncryptedTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::setStderrLogging(false);
    return true;
  }();
  (void)quiet;
  const eng::TextureKey key = eng::TextureKey::fromParts({1u, 2u, 3u, 4u});
  std::vector<uint8_t> container(data, data + size);
  std::vector<uint8_t> png = eng::readEncryptedTexture(container, key, "fuzz");
  // What comes out went through zlib's checksum: it is at most the
  // declared length, which the reader bounds.
  if (png.size() > (128u << 20)) std::abort();
  return 0;
}
