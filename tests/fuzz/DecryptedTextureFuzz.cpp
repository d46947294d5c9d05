// The encrypted-texture reader past its cipher: the input is what the
// container holds once decrypted (the declared picture length, then the
// compressed payload), sealed here with the key so the reader reaches the
// inflate and the length checks. Nothing may crash or grow past the bound
// the container declares.

#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/EncryptedTexture.h"

namespace {

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::setStderrLogging(false);
    return true;
  }();
  (void)quiet;
  if (size < 4) return 0;
  const eng::TextureKey key = eng::TextureKey::fromParts({1u, 2u, 3u, 4u});
  uint32_t declared = 0;
  std::memcpy(&declared, data, 4);
  const uint8_t* payload = data + 4;
  const size_t payloadSize = size - 4;

  std::vector<uint8_t> container(32 + payloadSize);
  std::memcpy(container.data(), "TGTX", 4);
  put32(container, 4, 1);
  for (int i = 0; i < 16; ++i) container[8 + i] = static_cast<uint8_t>(i * 7 + 3);  // the nonce
  put32(container, 24, static_cast<uint32_t>(payloadSize));
  put32(container, 28, declared);

  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  int written = 0;
  if (!cipher || EVP_EncryptInit_ex(cipher, EVP_aes_128_ctr(), nullptr, key.bytes.data(), container.data() + 8) != 1 ||
      (payloadSize > 0 &&
       EVP_EncryptUpdate(cipher, container.data() + 32, &written, payload, static_cast<int>(payloadSize)) != 1))
    std::abort();
  EVP_CIPHER_CTX_free(cipher);

  const std::vector<uint8_t> png = eng::readEncryptedTexture(container, key, "fuzz");
  // A picture comes out only at the length the container declares.
  if (!png.empty() && png.size() != declared) std::abort();
  return 0;
}
