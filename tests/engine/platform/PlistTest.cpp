/*
 * Checks parsing and writing of XML property lists. Tables of small documents run through two
 * parameterised tests, one comparing the value read and the other looking for a fragment of the
 * error text, while single tests cover the bare dict, the depth and size limits and the round
 * trip. parsePlist accepts roots such as a string or a number; parsePlistDictionary insists on a
 * dict.
 */
#include "engine/platform/Plist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Wraps a body in the XML declaration, document type and plist element. The 142 characters before
// the plist tag matter to the case that cuts a document at 150.
std::string inPlist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

struct GoodCase {
  // Becomes the test name through the generator lambda, so it must be unique and free of spaces
  // and punctuation.
  const char* name;
  std::string body;
  Value expected;
};

class PlistReadsTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PlistReadsTest, GivesTheValueTheDocumentHolds) {
  std::string error;
  std::optional<Value> value = eng::parsePlist(inPlist(GetParam().body), &error);
  ASSERT_TRUE(value.has_value()) << error;
  EXPECT_EQ(*value, GetParam().expected);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that integers are not read
// through floating point. Spaces are trimmed from an integer but kept in a string, and whitespace
// inside base64 is skipped: "SGVs" and "bG8=" join to "Hello". A comment between entries is passed
// over.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlistReadsTest,
    ::testing::Values(
        GoodCase{"String", "<string>Music/click.mp3</string>", Value("Music/click.mp3")},
        GoodCase{"StringWithEntitiesAndCdata", "<string>a &amp; b<![CDATA[ <c> ]]></string>", Value("a & b <c> ")},
        GoodCase{"StringOfSpaces", "<string>  </string>", Value("  ")},
        GoodCase{"EmptyString", "<string/>", Value("")},
        GoodCase{"Integer", "<integer> -42 </integer>", Value(int64_t{-42})},
        GoodCase{"LargeInteger", "<integer>9007199254740993</integer>", Value(int64_t{9007199254740993})},
        GoodCase{"Real", "<real>12.5</real>", Value(12.5)},
        GoodCase{"RealWithExponent", "<real>-1e-3</real>", Value(-0.001)},
        GoodCase{"RealWrittenAsInteger", "<real>3</real>", Value(3.0)},
        GoodCase{"True", "<true/>", Value(true)},
        GoodCase{"False", "<false/>", Value(false)},
        GoodCase{"DateAsText", "<date>2018-07-13T10:00:00Z</date>", Value("2018-07-13T10:00:00Z")},
        GoodCase{"DataDecoded", "<data>\n  SGVs\n  bG8=\n</data>", Value("Hello")},
        GoodCase{"EmptyDict", "<dict/>", Value(ValueMap{})},
        GoodCase{"Nested",
                 "<dict><key>isValid</key><true/><key>frames</key>"
                 "<array><dict><key>x</key><integer>1</integer></dict><string>b</string></array>"
                 "<!-- a comment --><key>percentInter</key><real>0.5</real></dict>",
                 Value(ValueMap{{"isValid", Value(true)},
                                {"frames", Value(ValueVector{Value(ValueMap{{"x", Value(1)}}), Value("b")})},
                                {"percentInter", Value(0.5)}})},
        GoodCase{"LaterDuplicateKeyWins", "<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>",
                 Value(ValueMap{{"a", Value(2)}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlistTest, AcceptsABareDictWithoutThePlistElement) {
  auto map = eng::parsePlistDictionary("<dict><key>k</key><string>v</string></dict>");
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(eng::valueAt(*map, "k").asString(), "v");
}

struct BadCase {
  const char* name;
  // A whole document, not a body, so a case can leave out the wrapper.
  std::string document;
  const char* errorFragment;
};

class PlistRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlistRefusesTest, GivesNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(eng::parsePlistDictionary(GetParam().document, &error).has_value());
  // A fragment is matched, so the wording around it may change without breaking the case.
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << "error was: " << error;
}

// Puts the arrays inside a dict, so the innermost one is at level depth + 1.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<array>";
    close += "</array>";
  }
  return inPlist("<dict><key>deep</key>" + open + close + "</dict>");
}

// "Truncated" cuts at character 150, eight into the opening plist tag. "BinaryGarbage" passes its
// length of 16 because a zero byte would end a plain C string early. 99999999999999999999 exceeds
// the signed 64-bit maximum of about 9.2e18. nested(200) reaches level 201, so "TooDeep" holds
// while the limit is 200 or less.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlistRefusesTest,
    ::testing::Values(
        BadCase{"Empty", "", "No document element"},
        BadCase{"NotXml", "isValid=true", "No document element"},
        BadCase{"Truncated", inPlist("<dict><key>isValid</key><true/>").substr(0, 150), "not well-formed"},
        BadCase{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not well-formed"},
        BadCase{"RootIsArray", inPlist("<array/>"), "root is not a <dict>"},
        BadCase{"EmptyPlist", inPlist(""), "holds no value"},
        BadCase{"TwoRoots", inPlist("<dict/><dict/>"), "more than one value"},
        BadCase{"IntegerNotANumber", inPlist("<dict><key>a</key><integer>12abc</integer></dict>"), "not a 64-bit integer"},
        BadCase{"IntegerOverflow", inPlist("<dict><key>a</key><integer>99999999999999999999</integer></dict>"),
                "not a 64-bit integer"},
        BadCase{"EmptyInteger", inPlist("<dict><key>a</key><integer/></dict>"), "not a 64-bit integer"},
        BadCase{"RealNotANumber", inPlist("<dict><key>a</key><real>half</real></dict>"), "not a number"},
        BadCase{"KeyWithoutValue", inPlist("<dict><key>a</key></dict>"), "has no value"},
        BadCase{"ValueWithoutKey", inPlist("<dict><string>a</string></dict>"), "expects a <key>"},
        BadCase{"UnknownElement", inPlist("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        BadCase{"TextInDict", inPlist("<dict>stray<key>a</key><true/></dict>"), "text inside <dict>"},
        BadCase{"ElementInString", inPlist("<dict><key>a</key><string>x<b/></string></dict>"), "inside <string>"},
        BadCase{"BadBase64", inPlist("<dict><key>a</key><data>@@@@</data></dict>"), "not valid base64"},
        BadCase{"TooDeep", nested(200), "nesting deeper than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlistTest, NestingUpToTheLimitIsRead) {
  // The dict is level 1, so the arrays may go one short of the limit.
  EXPECT_TRUE(eng::parsePlistDictionary(nested(eng::kMaxPlistDepth - 1)).has_value());
  // One more array puts the innermost at level kMaxPlistDepth + 1, the first that is refused.
  EXPECT_FALSE(eng::parsePlistDictionary(nested(eng::kMaxPlistDepth)).has_value());
}

TEST(PlistTest, RefusesADocumentOverTheSizeLimitBeforeParsing) {
  // The text alone has kMaxPlistBytes characters, so the surrounding tags push the document over
  // the limit.
  std::string huge = inPlist("<dict><key>a</key><string>" + std::string(eng::kMaxPlistBytes, 'x') + "</string></dict>");
  std::string error;
  EXPECT_FALSE(eng::parsePlist(huge, &error).has_value());
  EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
}

TEST(PlistTest, WrittenDocumentReadsBackTheSameValues) {
  // Values that a careless writer would change: an integer beyond a double's exact range, 0.1 with
  // no exact binary form, markup that needs escaping, UTF-8 text, and a string with a zero byte
  // and 0xff, which XML text cannot hold as it stands. The explicit length 4 keeps the bytes after
  // the zero.
  ValueMap map{
      {"bool", Value(true)},
      {"int", Value(int64_t{-9007199254740993})},
      {"real", Value(0.1)},
      {"markup", Value("<a & \"b\">")},
      {"utf8", Value("\xc3\xa9t\xc3\xa9 \xe6\xb1\xbd\xe8\xbd\xa6")},
      {"bytes", Value(std::string("\0\x01\r\xff", 4))},
      {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{})})},
      {"nested", Value(ValueMap{{"inner", Value(2.5)}})},
  };
  std::string document = eng::writePlist(Value(map));
  std::string error;
  auto back = eng::parsePlistDictionary(document, &error);
  ASSERT_TRUE(back.has_value()) << error << "\n" << document;
  EXPECT_EQ(*back, map);
  EXPECT_NE(document.find("<!DOCTYPE plist"), std::string::npos);
}

}  // namespace
