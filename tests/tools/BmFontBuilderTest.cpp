/*
 * Builds bitmap fonts from an installed DejaVu face and holds the BMFont text against the page
 * picture and the characters asked for. Each line of the text goes through fields() into a map and
 * is filed under its tag, so declared counts can be compared with the lines really present. The
 * second test expects a BuildError when a glyph or the face itself cannot be had.
 */
#include "assetc/BmFontBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/Utf8.h"

namespace assetc {
namespace {

const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// key=value pairs of one BMFont line; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
  // Words are split at white space, so only values without a space come through whole; the file
  // name, sizes and ids read below are such values.
  std::map<std::string, std::string> out;
  std::istringstream in(line);
  std::string word;
  in >> word;  // the line's tag
  while (in >> word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) continue;
    std::string value = word.substr(eq + 1);
    if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
    out[word.substr(0, eq)] = value;
  }
  return out;
}

TEST(BmFontBuilderTest, OutputParsesWithEveryCharInsideThePage) {
  // Eight characters with two spaces among them: as a set they are seven, and the counts below are
  // held against that.
  const auto characters = codePointsOf("AVa é1 Ж", "test");
  BmFontDef def;
  def.faceFile = kFace;
  def.pixelSize = 40;
  def.outline = 3;
  def.pageFileName = "test.png";
  const BmFont font = buildBmFont(def, characters);

  std::istringstream lines(font.fntText);
  std::string line;
  std::map<std::string, std::vector<std::map<std::string, std::string>>> byTag;
  while (std::getline(lines, line)) {
    byTag[line.substr(0, line.find(' '))].push_back(fields(line));
  }
  ASSERT_EQ(byTag["info"].size(), 1u);
  ASSERT_EQ(byTag["common"].size(), 1u);
  ASSERT_EQ(byTag["page"].size(), 1u);
  EXPECT_EQ(byTag["page"][0]["file"], "test.png");
  EXPECT_EQ(std::stoi(byTag["common"][0]["scaleW"]), font.page.width);
  EXPECT_EQ(std::stoi(byTag["common"][0]["scaleH"]), font.page.height);
  ASSERT_EQ(byTag["chars"].size(), 1u);
  EXPECT_EQ(std::stoul(byTag["chars"][0]["count"]), characters.size());
  ASSERT_EQ(byTag["char"].size(), characters.size());
  // With as many char lines as characters, equal sets also mean that no id is written twice.
  std::set<char32_t> seen;
  for (auto& c : byTag["char"]) {
    seen.insert(static_cast<char32_t>(std::stoul(c["id"])));
    const int x = std::stoi(c["x"]), y = std::stoi(c["y"]);
    const int w = std::stoi(c["width"]), h = std::stoi(c["height"]);
    EXPECT_LE(x + w, font.page.width);
    EXPECT_LE(y + h, font.page.height);
    EXPECT_GT(std::stoi(c["xadvance"]), 0);
    if (c["id"] == "32") {
      EXPECT_EQ(w, 0) << "a space has no picture";
    }
    if (c["id"] == "65") {
      EXPECT_GT(h, 20) << "a capital A is drawn";
    }
  }
  EXPECT_EQ(seen, characters);
  // "AV" is a classic kerning pair in DejaVu.
  bool kernedAV = false;
  // Ids are code points, 65 for A and 86 for V; without kerning lines the loop does not run and
  // the check fails.
  for (auto& k : byTag["kerning"]) kernedAV |= k["first"] == "65" && k["second"] == "86";
  EXPECT_TRUE(kernedAV);
}

TEST(BmFontBuilderTest, MissingGlyphOrFaceNamesTheFontFile) {
  BmFontDef def;
  def.faceFile = kFace;
  try {
    buildBmFont(def, codePointsOf("飞", "test"));  // DejaVu has no Han characters
    // FAIL returns from the test, so the second half runs only after the expected error was
    // caught.
    FAIL() << "expected a build error";
  } catch (const BuildError& error) {
    EXPECT_EQ(error.file(), kFace);
    EXPECT_NE(error.reason().find("U+98DE"), std::string::npos) << error.reason();
  }
  def.faceFile = "/nonexistent/font.ttf";
  EXPECT_THROW(buildBmFont(def, codePointsOf("A", "test")), BuildError);
}

}  // namespace
}  // namespace assetc
