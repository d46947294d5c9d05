/*
 * Checks the size, drawing and missing-font behaviour of a bitmap font text widget. Fonts are read
 * from the fixtures folder, which SetUp makes the asset root and TearDown undoes. Drawing is
 * judged by the commands and vertices left in a DrawQueue.
 */
#include "engine/ui/TextBMFont.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFont.h"
#include "engine/scene/DrawQueue.h"

namespace eng::ui {
namespace {

// The blocky fixture font: glyphs 25 x 35 advancing 31, lines 43 high.
class TextBMFontTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot = FileUtils::getInstance()->getAssetRoot();
    FileUtils::getInstance()->setAssetRoot(std::string(TG_SOURCE_DIR) + "/tests/fixtures");
  }
  void TearDown() override {
    // Drops the fonts loaded from the fixtures, so later tests do not meet them under another
    // asset root.
    BMFont::removeAllFonts();
    FileUtils::getInstance()->setAssetRoot(savedRoot);
  }
  std::string savedRoot;
};

TEST_F(TextBMFontTest, SizeFollowsTheText) {
  RefPtr<TextBMFont> text = TextBMFont::create("12", "ui/digits.fnt");
  ASSERT_TRUE(text->hasFont());
  float two = text->getContentSize().width;
  text->setString("1234");
  EXPECT_EQ(text->getString(), "1234");
  // Two more letters add two advances, 2 * 31 = 62. Comparing widths leaves the width of a single
  // string open.
  EXPECT_NEAR(text->getContentSize().width - two, 2 * 31.f, 1e-3f);
  EXPECT_EQ(text->getContentSize().height, 43.f);
}

TEST_F(TextBMFontTest, LettersTakeTheWidgetsColourOpacityAndGlobalZ) {
  RefPtr<TextBMFont> text = TextBMFont::create("10", "ui/digits.fnt");
  text->setColor({0, 128, 255});
  text->setOpacity(100);
  text->setGlobalZOrder(7.f);
  DrawQueue queue;
  text->visit(queue, AffineTransform::identity());
  // The loops below would pass on an empty queue, so this has to hold first.
  ASSERT_FALSE(queue.commands().empty());
  EXPECT_EQ(queue.vertices().size(), 8u);  // two letters
  for (const auto& command : queue.commands()) EXPECT_EQ(command.globalZ, 7.f);
  for (const Vertex& v : queue.vertices()) EXPECT_EQ(v.color, (Color4B{0, 128, 255, 100}));
}

TEST_F(TextBMFontTest, MissingFontKeepsTheTextAndDrawsNothing) {
  // Has to exist before create, which is where the missing file is logged.
  LogCapture capture;
  RefPtr<TextBMFont> text = TextBMFont::create("12", "ui/none.fnt");
  EXPECT_FALSE(text->hasFont());
  EXPECT_EQ(text->getString(), "12");
  DrawQueue queue;
  text->visit(queue, AffineTransform::identity());
  EXPECT_TRUE(queue.commands().empty());
  EXPECT_TRUE(capture.contains("ui/none.fnt"));
}

}  // namespace
}  // namespace eng::ui
