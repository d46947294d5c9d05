/*
 * Checks text laid out from bitmap fonts, from parsing the font file to the pixels drawn. The
 * fixture writes a small font and its two pages to disk; a label loads it and places a child node
 * for each character that has a picture. Indexes count characters, so a space or a character
 * without a glyph occupies an index but has no node. Expected positions are letter centres worked
 * out from the numbers in the font text, so a change to that text changes them.
 */
#include "engine/render/Label.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/core/Log.h"
#include "RenderTestSupport.h"

namespace {

using eng::Label;
using eng::RefPtr;
using eng::TextHAlignment;
using eng::Vec2;

// Two pages of 64 x 16. Page 0: "A" red and "B" green, 8 x 10 each;
// page 1: "C" blue. Line height 12, base 10. "A" then "B" kerns by -1.
constexpr const char* kFont =
    "info face=\"Test Sans\" size=12 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=12 base=10 scaleW=64 scaleH=16 pages=2 packed=0\n"
    "page id=0 file=\"test_0.png\"\n"
    "page id=1 file=\"test_1.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=67 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=1 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

class LabelTest : public rendertest::CacheReset {
 protected:
  void SetUp() override {
    rendertest::CacheReset::SetUp();
    // Loaded fonts are kept between labels, so one left by an earlier test could stand in for the
    // files written below.
    eng::BMFont::removeAllFonts();
    eng::Image page0(64, 16);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 8; ++x) {
        // The cells match the font text: "A" takes columns 0 to 7 and "B" 8 to 15, both ten rows
        // high.
        page0.setPixel(x, y, rendertest::kRed);
        page0.setPixel(8 + x, y, rendertest::kGreen);
      }
    eng::Image page1(64, 16);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 8; ++x) page1.setPixel(x, y, rendertest::kBlue);
    // The font text names its pages without a folder, so they are looked up beside the font file
    // in "fonts".
    assets.writePng("fonts/test_0.png", page0);
    assets.writePng("fonts/test_1.png", page1);
    assets.writeBytes("fonts/test.fnt", std::string(kFont));
  }
  void TearDown() override {
    eng::BMFont::removeAllFonts();
    rendertest::CacheReset::TearDown();
  }
  static void expectAt(const eng::Node* node, Vec2 expected) {
    // A failed ASSERT leaves this helper, not the calling test, which carries on with its next
    // check.
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), expected.y);
  }
};

TEST_F(LabelTest, LettersSitAtTheirOffsetsWithKerning) {
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", "AB C");
  ASSERT_EQ(label->getStringLength(), 4);
  // "A": pen 0, 1 right and 2 down from the top of a 12-high line.
  expectAt(label->getLetter(0), {1 + 4, 12 - 2 - 5});
  // "B": pen 10, kerned back by 1.
  expectAt(label->getLetter(1), {9 + 4, 5});
  EXPECT_EQ(label->getLetter(2), nullptr);  // the space
  // "C": pen 19 + 4 for the space, from the second page.
  expectAt(label->getLetter(3), {23 + 4, 5});
  EXPECT_EQ(label->getLetter(3)->getTexture(), label->getFont()->getPageTexture(1));
  // The width is 10 for "A", 9 for "B" after kerning, 4 for the space and 10 for "C": 33 in all.
  EXPECT_EQ(label->getContentSize(), eng::Size(33, 12));
}

struct WrapCase {
  const char* name;
  const char* text;
  // 0 means no limit, so lines break at newlines alone.
  float maxWidth;
  TextHAlignment alignment;
  int lines;
  // The index runs over the whole text, spaces and line breaks included: in "AB\nC" the "C" is 3.
  std::vector<std::pair<int, Vec2>> letters;  // index, centre
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// LabelTest is already a test fixture, so WithParamInterface adds just the parameter;
// TestWithParam would bring in a second Test base.
class LabelWrapTest : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapTest, LinesBreakAndAlign) {
  const WrapCase& c = GetParam();
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", c.text, c.alignment, c.maxWidth);
  EXPECT_EQ(label->getLineCount(), c.lines);
  for (const auto& [index, centre] : c.letters) {
    SCOPED_TRACE("letter " + std::to_string(index));
    expectAt(label->getLetter(index), centre);
  }
}

// An "A" at the start of the bottom line has its centre at 0 + 1 + 4 = 5 across and 12 - 2 - 5 = 5
// up; one line higher adds 12, giving 17. Right-aligned, "C" moves by 19 - 10 = 9, to 13. In
// "ABCAB" with a limit of 25, "ABC" would be 29 wide, so the lines are "AB", "CA" and "B", and the
// last "B" starts a line without kerning. With no limit the third "A" starts at 19 + 4 + 19 + 4 =
// 46.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelWrapTest,
    ::testing::Values(
        // "AB" is 19 wide, "AB AB" 42: the second word goes down a line
        // (the block's origin is its bottom-left, so that line is at y 0 to 12).
        WrapCase{"WordMovesDown", "AB AB", 30.f, TextHAlignment::Left, 2, {{3, {5, 5}}, {4, {13, 5}}}},
        // Both lines are 19 wide: nothing to centre.
        WrapCase{"CentredEqualLines", "AB AB", 30.f, TextHAlignment::Center, 2, {{0, {5, 17}}}},
        // "C" alone (10) under "AB" (19): centred, it moves right by 4.5.
        WrapCase{"CentredShortLine", "AB\nC", 0.f, TextHAlignment::Center, 2, {{3, {8.5f, 5}}}},
        WrapCase{"RightShortLine", "AB\nC", 0.f, TextHAlignment::Right, 2, {{3, {13, 5}}}},
        // A word wider than the line is cut between letters.
        WrapCase{"LongWordIsCut", "ABCAB", 25.f, TextHAlignment::Left, 3, {{2, {4, 17}}, {4, {4, 5}}}},
        WrapCase{"NoLimitOneLine", "AB AB AB", 0.f, TextHAlignment::Left, 1, {{6, {46 + 1 + 4, 5}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ColourAndOpacityReachEveryLetter) {
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", "AB");
  // Set on the label and read from the letters, so the test fails if the label stops passing them
  // down to its children.
  label->setOpacity(100);
  label->setColor({255, 0, 0});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(label->getLetter(i)->getDisplayedOpacity(), 100);
    EXPECT_EQ(label->getLetter(i)->getDisplayedColor(), eng::Color3B({255, 0, 0}));
  }
}

TEST_F(LabelTest, MultiByteTextCountsCharacters) {
  // The literal is split before "B" because B is a hex digit and would be taken into the \xA9
  // escape. The accented letter is two bytes but one character, and the font has no glyph for it.
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", "A\xC3\xA9" "B");  // A é B
  // Starts after the first layout, when the accented letter has already been reported, so just "!"
  // is new.
  eng::LogCapture capture;
  label->setString("A\xC3\xA9" "B!");
  EXPECT_EQ(label->getStringLength(), 4);
  // A character without a glyph keeps its index, so "B" stays at 2.
  EXPECT_EQ(label->getLetter(1), nullptr);
  EXPECT_NE(label->getLetter(2), nullptr);
  EXPECT_TRUE(capture.contains("no letter U+0021"));
  EXPECT_FALSE(capture.contains("U+00E9"));  // reported once, when first laid out
}

TEST_F(LabelTest, NewTextAfterALetterWasTakenOffReplacesTheRest) {
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", "AB");
  // Takes a child away behind the label's back. The new text must still clear the old "B" and
  // build three fresh letters, or the child count is wrong.
  label->getLetter(0)->removeFromParent();
  label->setString("CAB");
  EXPECT_EQ(label->getChildrenCount(), 3u);
  EXPECT_EQ(label->getLetter(0)->getTexture(), label->getFont()->getPageTexture(1));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneLine) {
  eng::LogCapture capture;
  RefPtr<Label> first = Label::createWithBMFont("fonts/none.fnt", "AB");
  RefPtr<Label> second = Label::createWithBMFont("fonts/none.fnt", "AB");
  EXPECT_EQ(first->getChildrenCount(), 0u);
  EXPECT_EQ(second->getLetter(0), nullptr);
  // The label is still created, without letters. One line for two labels means that a font which
  // failed to load is not reported again.
  EXPECT_EQ(capture.count("fonts/none.fnt"), 1);
}

TEST_F(LabelTest, LettersDrawWhereTheyAre) {
  static rendertest::Canvas& canvas = *new rendertest::Canvas(64, 32);
  ASSERT_TRUE(canvas.isOpen());
  RefPtr<Label> label = Label::createWithBMFont("fonts/test.fnt", "ABC");
  // With the anchor at the bottom-left corner, letter coordinates shift by exactly 10 in both
  // directions.
  label->setAnchorPoint({0, 0});
  label->setPosition(10, 10);
  RefPtr<eng::Node> root = eng::Node::create();
  root->addChild(label);
  eng::Image frame = canvas.draw(root);
  // Letter boxes: A 11..19, B 19..27, C 29..37 across; 10..20 up.
  EXPECT_PIXEL(frame, 15, 15, rendertest::kRed);
  EXPECT_PIXEL(frame, 23, 15, rendertest::kGreen);
  EXPECT_PIXEL(frame, 33, 15, rendertest::kBlue);
  // Background shows between the end of "B" at 27 and the start of "C" at 29, and in the next
  // check above the letters, whose top is at 20.
  EXPECT_PIXEL(frame, 28, 15, rendertest::kBlack);
  EXPECT_PIXEL(frame, 15, 22, rendertest::kBlack);
}

// The same font as font tools write it in XML.
constexpr const char* kXmlFont =
    "<?xml version=\"1.0\"?>\n<font>\n"
    "  <info face=\"Test Sans\" size=\"12\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\"/>\n"
    "  <common lineHeight=\"12\" base=\"10\" scaleW=\"64\" scaleH=\"16\" pages=\"2\" packed=\"0\"/>\n"
    "  <pages>\n    <page id=\"0\" file=\"test_0.png\"/>\n    <page id=\"1\" file=\"test_1.png\"/>\n  </pages>\n"
    "  <chars count=\"4\">\n"
    "    <char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"1\" yoffset=\"2\" xadvance=\"10\" page=\"0\" chnl=\"15\"/>\n"
    "    <char id=\"66\" x=\"8\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"2\" xadvance=\"10\" page=\"0\" chnl=\"15\"/>\n"
    "    <char id=\"67\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"2\" xadvance=\"10\" page=\"1\" chnl=\"15\"/>\n"
    "    <char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\" page=\"0\" chnl=\"15\"/>\n"
    "  </chars>\n"
    "  <kernings count=\"1\">\n    <kerning first=\"65\" second=\"66\" amount=\"-1\"/>\n  </kernings>\n"
    "</font>\n";

TEST_F(LabelTest, TheXmlVariantIsTheSameFont) {
  assets.writeBytes("fonts/test_xml.fnt", std::string(kXmlFont));
  eng::BMFont* text = eng::BMFont::load("fonts/test.fnt");
  eng::BMFont* xml = eng::BMFont::load("fonts/test_xml.fnt");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(xml, nullptr);
  EXPECT_EQ(xml->getLineHeight(), text->getLineHeight());
  EXPECT_EQ(xml->getBase(), text->getBase());
  for (uint32_t id : {65u, 66u, 67u, 32u}) {
    const eng::BMFontGlyph* a = text->findGlyph(id);
    const eng::BMFontGlyph* b = xml->findGlyph(id);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(std::tie(a->x, a->y, a->width, a->height, a->xOffset, a->yOffset, a->xAdvance, a->page),
              std::tie(b->x, b->y, b->width, b->height, b->xOffset, b->yOffset, b->xAdvance, b->page))
        << id;
  }
  EXPECT_EQ(xml->getKerning(65, 66), -1);
  // Both files name the same page picture, so the two fonts are expected to share one texture
  // object.
  EXPECT_EQ(xml->getPageTexture(1), text->getPageTexture(1));
}

// A page of one grey channel (as font tools write coverage) draws its
// glyphs as white letters whose alpha is the grey, not as grey boxes.
TEST_F(LabelTest, AGreyPageIsTheGlyphsCoverage) {
  std::ifstream in(std::string(TG_SOURCE_DIR) + "/tests/fixtures/fonts/grey_page.png", std::ios::binary);
  assets.writeBytes("fonts/grey_0.png", std::string(std::istreambuf_iterator<char>(in), {}));
  // The one glyph covers 8 x 8 pixels from the corner, so (2, 2) falls inside it and (12, 2)
  // beside it.
  assets.writeBytes("fonts/grey.fnt",
                    std::string("common lineHeight=8 base=8 pages=1\npage id=0 file=\"grey_0.png\"\n"
                                "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"));
  eng::BMFont* font = eng::BMFont::load("fonts/grey.fnt");
  ASSERT_NE(font, nullptr);
  const eng::Image& page = font->getPageTexture(0)->getImage();
  EXPECT_EQ(page.pixelAt(2, 2), (eng::Color4B{255, 255, 255, 200}));  // the glyph
  EXPECT_EQ(page.pixelAt(12, 2).a, 0);                                 // beside it
}

// Drawn, the coverage page lives in the renderer only (neither it nor the
// grey picture keeps pixels in memory), and a renderer that lost it makes
// it again from the file.
TEST_F(LabelTest, AGreyPageDrawsFromTheRendererAloneAndAgainAfterItWasLost) {
  static rendertest::Canvas& canvas = *new rendertest::Canvas(32, 32);
  ASSERT_TRUE(canvas.isOpen());
  std::ifstream in(std::string(TG_SOURCE_DIR) + "/tests/fixtures/fonts/grey_page.png", std::ios::binary);
  assets.writeBytes("fonts/grey_0.png", std::string(std::istreambuf_iterator<char>(in), {}));
  assets.writeBytes("fonts/grey.fnt",
                    std::string("common lineHeight=8 base=8 pages=1\npage id=0 file=\"grey_0.png\"\n"
                                "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"));
  RefPtr<Label> label = Label::createWithBMFont("fonts/grey.fnt", "A");
  ASSERT_NE(label->getFont(), nullptr);
  label->setAnchorPoint({0, 0});
  label->setPosition(10, 10);
  RefPtr<eng::Node> root = eng::Node::create();
  root->addChild(label);
  const eng::Color4B covered{200, 200, 200, 255};  // white at alpha 200 on black

  eng::Image frame = canvas.draw(root);
  // The letter's box runs from 10 to 18 across, so 14 is inside and 20 outside.
  EXPECT_PIXEL(frame, 14, 14, covered);
  EXPECT_PIXEL(frame, 20, 14, rendertest::kBlack);
  // The font's page is the coverage texture made from the grey picture, while the cache holds the
  // grey picture itself under its file name, so the two are checked separately.
  eng::Texture* mask = label->getFont()->getPageTexture(0);
  EXPECT_FALSE(mask->hasPixels());
  EXPECT_FALSE(eng::TextureCache::getInstance()->getTextureForKey("fonts/grey_0.png")->hasPixels());
  EXPECT_EQ(eng::TextureCache::getInstance()->getCpuPixelBytes(), 0u);

  // The renderer's copy is spoiled first, so that drawing from it again would show wrong pixels.
  // The reset event then reports the textures as lost, and the next draw has to build the page
  // anew.
  canvas.spoilCopyOf(mask);
  rendertest::Canvas::reportReset(SDL_RENDER_DEVICE_RESET);
  frame = canvas.draw(root);
  EXPECT_PIXEL(frame, 14, 14, covered);
  EXPECT_PIXEL(frame, 20, 14, rendertest::kBlack);
}

struct BadFontCase {
  const char* name;
  const char* text;
  const char* reason;
};

void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name; }

class BMFontParseTest : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(BMFontParseTest, BrokenFontIsRefusedWithTheReason) {
  std::string error;
  // parse takes the font text itself, in the line-based or the XML format, so no page picture has
  // to exist for these cases.
  EXPECT_EQ(eng::BMFont::parse(GetParam().text, &error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Lines in errors count from 1: "x=zero" is on the third. In the XML case the bad char is the
// fifth element below the root, after common, pages, page and chars. "GlyphOnMissingPage" defines
// page 0 but refers to page 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontParseTest,
    ::testing::Values(
        BadFontCase{"NoCommon", "page id=0 file=\"a.png\"\n", "no \"common\""},
        BadFontCase{"NoPage", "common lineHeight=10 base=8 pages=1\n", "no \"page\""},
        BadFontCase{"ZeroLineHeight", "common lineHeight=0\n", "positive lineHeight"},
        BadFontCase{"GlyphOnMissingPage",
                    "common lineHeight=10 pages=1\npage id=0 file=\"a.png\"\n"
                    "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n",
                    "page 3"},
        BadFontCase{"WordForNumber",
                    "common lineHeight=10\npage id=0 file=\"a.png\"\n"
                    "char id=65 x=zero y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
                    "line 3"},
        BadFontCase{"Garbage", "\x89PNG\r\n", "unknown line"},
        BadFontCase{"XmlWithoutFont", "<?xml version=\"1.0\"?><glyphs/>", "needs a <font>"},
        BadFontCase{"BrokenXml", "<font><common lineHeight=\"10\"", "not XML"},
        BadFontCase{"XmlWordForNumber",
                    "<font><common lineHeight=\"10\"/><pages><page id=\"0\" file=\"a.png\"/></pages>"
                    "<chars><char id=\"A\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" "
                    "xadvance=\"1\"/></chars></font>",
                    "element 5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
