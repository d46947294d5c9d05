/*
 * Converts between raw bytes and base64 text. Encoding indexes the alphabet string directly, and
 * decoding uses a reverse table built from that same string at compile time, so the two directions
 * cannot disagree. The shared data is constant, so calls do not affect one another.
 */
#include "engine/platform/Base64.h"

#include <array>
#include <cstdint>

namespace eng {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
  // -1 marks characters outside the alphabet. With 256 entries, an index made from an unsigned
  // char cannot leave the table.
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  }
  return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int bitCount = 0;
  int padding = 0;
  size_t symbols = 0;  // alphabet characters and padding, without whitespace
  for (char c : text) {
    if (isSpace(c)) continue;
    ++symbols;
    if (c == '=') {
      ++padding;
      if (padding > 2) return std::nullopt;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after the padding
    int8_t v = kDecodeTable[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    // The low `bitCount` bits are the ones not yet written out; older bits stay above them until
    // they shift off the top. For "TQ==", T = 19 and Q = 16 give 19 * 64 + 16 = 1232, and 1232 >>
    // 4 = 77 is the byte 'M'. The four bits left over are dropped.
    bits = (bits << 6) | static_cast<uint32_t>(v);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  // Padding, where present, must complete the last group of four; a lone
  // leftover symbol (six bits) can never encode a byte.
  if (padding > 0 && symbols % 4 != 0) return std::nullopt;
  // Padding may be missing altogether: "TQ" has two symbols and passes, while "TWFuT" has five and
  // is refused.
  if ((symbols - static_cast<size_t>(padding)) % 4 == 1) return std::nullopt;
  return out;
}

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits. A lone 'M' (77) gives the indexes 19 and 16, hence
    // "TQ=="; with two bytes left the third character carries data and one '=' follows.
    uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

}  // namespace eng
