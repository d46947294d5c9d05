/*
 * Checks the encrypted container for PNG pictures: writing and reading back, the byte order of the
 * key, and refusal of damaged input. A damage case builds a good container, spoils it in place and
 * expects an empty result plus one log line with the file name and the reason. The offsets used
 * here follow the container layout, such as the version at byte 4 and the picture length at 28 to
 * 31, so they must change along with it.
 */
#include "engine/render/EncryptedTexture.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "RenderTestSupport.h"

namespace {

using eng::TextureKey;

const TextureKey kKey = TextureKey::fromParts({0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u});

std::vector<uint8_t> samplePng() { return rendertest::quarters(8).encodePng(); }

TEST(EncryptedTextureTest, KeyPartsGiveKeyBytesMostSignificantFirst) {
  TextureKey key = TextureKey::fromParts({0x00010203u, 0x04050607u, 0x08090a0bu, 0x0c0d0e0fu});
  // The top byte of a part comes first: 0x00010203 gives 0, 1, 2, 3, so byte i equals i over the
  // whole key.
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(key.bytes[i], i);
}

TEST(EncryptedTextureTest, RoundTripGivesThePngBackAndHidesIt) {
  std::vector<uint8_t> png = samplePng();
  std::vector<uint8_t> container = eng::writeEncryptedTexture(png, kKey);
  ASSERT_FALSE(container.empty());
  EXPECT_TRUE(eng::isEncryptedTexture(container.data(), container.size()));
  // The PNG signature must not show through the encryption.
  EXPECT_EQ(std::search(container.begin(), container.end(), png.begin(), png.begin() + 8), container.end());
  EXPECT_EQ(eng::readEncryptedTexture(container, kKey, "atlas.tgtx"), png);
}

TEST(EncryptedTextureTest, SamePictureAndKeyGiveTheSameBytes) {
  // Holds only while nothing random or time-based goes into the container.
  EXPECT_EQ(eng::writeEncryptedTexture(samplePng(), kKey), eng::writeEncryptedTexture(samplePng(), kKey));
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* reason;
};
// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The declared picture length sits little-endian at byte 28.
void addToPictureLength(std::vector<uint8_t>& container, int delta) {
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(container[28 + i]) << (8 * i);
  // A delta of -1 becomes 0xffffffff, and unsigned addition wraps, so the length drops by one.
  length += static_cast<uint32_t>(delta);
  for (int i = 0; i < 4; ++i) container[28 + i] = static_cast<uint8_t>(length >> (8 * i));
}


class EncryptedTextureDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(EncryptedTextureDamageTest, DamagedContainerGivesNothingAndOneLine) {
  std::vector<uint8_t> container = eng::writeEncryptedTexture(samplePng(), kKey);
  GetParam().damage(container);
  // Started after the container is written and damaged, so the count covers the read alone.
  eng::LogCapture capture;
  EXPECT_TRUE(eng::readEncryptedTexture(container, kKey, "Plist/TRUCK.pvr.ccz").empty());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.contains("Plist/TRUCK.pvr.ccz"));
  EXPECT_TRUE(capture.contains(GetParam().reason)) << capture.lines()[0];
}

// Cutting to 20 bytes ends the data before the length field at 28. Byte 31 is the top byte of that
// length, so 0x7f there declares about 2.1 billion bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncryptedTextureDamageTest,
    ::testing::Values(
        DamageCase{"Truncated", [](std::vector<uint8_t>& c) { c.resize(c.size() - 5); }, "payload length"},
        DamageCase{"HeaderOnly", [](std::vector<uint8_t>& c) { c.resize(20); }, "too short"},
        DamageCase{"WrongMagic", [](std::vector<uint8_t>& c) { c[0] = 'X'; }, "wrong magic"},
        DamageCase{"FutureVersion", [](std::vector<uint8_t>& c) { c[4] = 9; }, "version 9"},
        DamageCase{"FlippedPayloadByte", [](std::vector<uint8_t>& c) { c[40] ^= 0x55; }, "damaged payload"},
        DamageCase{"HugePictureLength", [](std::vector<uint8_t>& c) { c[31] = 0x7f; }, "picture length"},
        // The declared length one byte off either way: the picture does not
        // fit, or fills less than was declared.
        DamageCase{"PictureLengthOneShort", [](std::vector<uint8_t>& c) { addToPictureLength(c, -1); },
                   "buffer error"},
        DamageCase{"PictureLengthOneOver", [](std::vector<uint8_t>& c) { addToPictureLength(c, 1); },
                   "length mismatch"},
        // 100 MiB declared for a payload that cannot inflate to it.
        DamageCase{"PictureLengthPastWhatThePayloadInflatesTo",
                   [](std::vector<uint8_t>& c) {
                     // Little-endian 00 00 40 06 is 0x06400000, or 104857600 bytes.
                     c[28] = 0;
                     c[29] = 0;
                     c[30] = 0x40;
                     c[31] = 0x06;
                   },
                   "picture length"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncryptedTextureTest, WrongKeySaysSoAndGivesNothing) {
  std::vector<uint8_t> container = eng::writeEncryptedTexture(samplePng(), kKey);
  TextureKey wrong = kKey;
  // One flipped bit makes the key wrong: the last byte goes from 0x10 to 0x11. The log must name
  // the key as the cause, not a damaged payload.
  wrong.bytes[15] ^= 1;
  eng::LogCapture capture;
  EXPECT_TRUE(eng::readEncryptedTexture(container, wrong, "a.tgtx").empty());
  EXPECT_TRUE(capture.contains("a.tgtx: wrong key"));
}

}  // namespace
