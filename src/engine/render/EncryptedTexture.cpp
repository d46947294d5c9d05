#include "engine/render/EncryptedTexture.h"

#include <libdeflate.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr uint8_t kMagic[4] = {'T', 'G', 'T', 'X'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 32;
constexpr size_t kNonceOffset = 8;
// A texture bigger than this is not one of ours; refusing it keeps a
// damaged length field from asking for gigabytes.
constexpr uint32_t kMaxPngSize = 128u << 20;
// Deflate never inflates more than about 1032 to 1; a picture length past
// that is damage, found before its buffer is allocated.
constexpr uint64_t kMaxInflateRatio = 1032;

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t getU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Counter mode is its own inverse: the same call encrypts and decrypts.
bool applyCtr(const TextureKey& key, const uint8_t* nonce, const uint8_t* in, size_t size, uint8_t* out) {
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return false;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr, key.bytes.data(), nonce) != 1) return false;
  size_t done = 0;
  // EVP takes int lengths; go in slices.
  while (done < size) {
    int slice = static_cast<int>(std::min<size_t>(size - done, 1u << 30));
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), out + done, &written, in + done, slice) != 1) return false;
    done += static_cast<size_t>(written);
  }
  int tail = 0;
  return EVP_EncryptFinal_ex(ctx.get(), out + done, &tail) == 1;
}

}  // namespace

TextureKey TextureKey::fromParts(const std::array<uint32_t, 4>& parts) {
  TextureKey key;
  for (size_t i = 0; i < 4; ++i)
    for (size_t b = 0; b < 4; ++b) key.bytes[i * 4 + b] = static_cast<uint8_t>(parts[i] >> (24 - 8 * b));
  return key;
}

bool isEncryptedTexture(const uint8_t* data, size_t size) {
  return data && size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

std::vector<uint8_t> writeEncryptedTexture(const std::vector<uint8_t>& png, const TextureKey& key) {
  uLongf compressedSize = compressBound(static_cast<uLong>(png.size()));
  std::vector<uint8_t> compressed(compressedSize);
  if (compress2(compressed.data(), &compressedSize, png.data(), static_cast<uLong>(png.size()), Z_BEST_COMPRESSION) != Z_OK) {
    log("encrypted texture: zlib could not compress %zu bytes", png.size());
    return {};
  }
  compressed.resize(compressedSize);

  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(png.data(), png.size(), digest);

  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  putU32(out, kVersion);
  out.insert(out.end(), digest, digest + 16);
  putU32(out, static_cast<uint32_t>(compressed.size()));
  putU32(out, static_cast<uint32_t>(png.size()));
  size_t payloadStart = out.size();
  out.resize(payloadStart + compressed.size());
  if (!applyCtr(key, out.data() + kNonceOffset, compressed.data(), compressed.size(), out.data() + payloadStart)) {
    log("encrypted texture: AES-128-CTR failed");
    return {};
  }
  return out;
}

std::vector<uint8_t> readEncryptedTexture(const std::vector<uint8_t>& container, const TextureKey& key,
                                          const std::string& path) {
  if (container.size() < kHeaderSize || !isEncryptedTexture(container.data(), container.size())) {
    log("encrypted texture %s: not a texture container (too short or wrong magic)", path.c_str());
    return {};
  }
  const uint8_t* header = container.data();
  uint32_t version = getU32(header + 4);
  if (version != kVersion) {
    log("encrypted texture %s: unsupported version %u", path.c_str(), version);
    return {};
  }
  uint32_t payloadSize = getU32(header + 24);
  uint32_t pngSize = getU32(header + 28);
  if (payloadSize != container.size() - kHeaderSize) {
    log("encrypted texture %s: damaged (payload length %u, file holds %zu)", path.c_str(), payloadSize,
        container.size() - kHeaderSize);
    return {};
  }
  if (pngSize == 0 || pngSize > kMaxPngSize || pngSize > uint64_t{payloadSize} * kMaxInflateRatio) {
    log("encrypted texture %s: damaged (picture length %u)", path.c_str(), pngSize);
    return {};
  }
  std::vector<uint8_t> compressed(payloadSize);
  if (!applyCtr(key, header + kNonceOffset, header + kHeaderSize, payloadSize, compressed.data())) {
    log("encrypted texture %s: AES-128-CTR failed", path.c_str());
    return {};
  }
  // zlib's header and checksum catch a wrong key: the decrypted bytes are
  // then noise and do not inflate. The declared length is exact, so the
  // whole stream inflates in one call; the reasons logged are zlib's own
  // words for the same faults.
  std::vector<uint8_t> png(pngSize);
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) {
    log("encrypted texture %s: no memory to inflate", path.c_str());
    return {};
  }
  size_t pngLength = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress(inflater.get(), compressed.data(), payloadSize, png.data(), pngSize, &pngLength);
  if (result != LIBDEFLATE_SUCCESS || pngLength != pngSize) {
    const char* reason = result == LIBDEFLATE_INSUFFICIENT_SPACE ? "buffer error"
                         : result == LIBDEFLATE_SUCCESS          ? "length mismatch"
                                                                 : "data error";
    log("encrypted texture %s: wrong key or damaged payload (zlib: %s)", path.c_str(), reason);
    return {};
  }
  return png;
}

}  // namespace eng
