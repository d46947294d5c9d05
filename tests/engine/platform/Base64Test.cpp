/*
 * Checks Base64 encoding and decoding against known pairs, then the decoder's tolerance for
 * whitespace and missing padding and its refusal of malformed text.
 */
#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
  const char* plain;
  const char* encoded;
};

class Base64VectorsTest : public ::testing::TestWithParam<Vector> {};

TEST_P(Base64VectorsTest, EncodesAndDecodesTheStandardVectors) {
  EXPECT_EQ(eng::encodeBase64(GetParam().plain), GetParam().encoded);
  EXPECT_EQ(eng::decodeBase64(GetParam().encoded), std::string(GetParam().plain));
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorsTest,
                         ::testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                           Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                           Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}));

TEST(Base64Test, SkipsWhitespaceAndAcceptsMissingPadding) {
  EXPECT_EQ(eng::decodeBase64(" Zm9v\n YmFy\t"), std::string("foobar"));
  EXPECT_EQ(eng::decodeBase64("Zm8"), std::string("fo"));
}

TEST(Base64Test, RefusesWhatIsNotBase64) {
  // In order: a foreign character, data after padding, too much padding, a lone fifth character
  // whose 6 bits cannot fill a byte, half the padding, and the URL alphabet.
  for (const char* bad : {"Zm9v!", "Zg==Zg==", "Z===", "Zm9vY", "Zg=", "-_-_"}) {
    EXPECT_FALSE(eng::decodeBase64(bad).has_value()) << bad;
  }
}

}  // namespace
