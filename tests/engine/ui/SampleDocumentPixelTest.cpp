// Draws the sample document with every widget (tests/fixtures/ui) and
// checks what a child would see at a few telling places.
#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"

namespace eng {
namespace {

constexpr Color4B kPanel{255, 245, 215, 255};
constexpr Color4B kBarGreen{80, 200, 90, 255};
constexpr Color4B kBarBack{60, 60, 90, 255};
constexpr Color4B kSky{150, 210, 250, 255};

class SampleDocumentPixelTest : public testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    savedRoot = FileUtils::getInstance()->getAssetRoot();
    FileUtils::getInstance()->setAssetRoot(std::string(TG_SOURCE_DIR) + "/tests/fixtures");
  }
  void TearDown() override {
    FileUtils::getInstance()->setAssetRoot(savedRoot);
    Director::getInstance()->reset();
  }
  std::string savedRoot;
};

TEST_F(SampleDocumentPixelTest, EveryWidgetShowsWhereTheDocumentPutsIt) {
  static rendertest::Canvas& canvas = *new rendertest::Canvas(1334, 750);
  ASSERT_TRUE(canvas.isOpen());
  LogCapture capture;
  RefPtr<Node> root = SceneDocument::load("ui/AllWidgets.csb");
  ASSERT_TRUE(root);
  EXPECT_FALSE(capture.contains("not found")) << testing::PrintToString(capture.lines());
  Image frame = canvas.draw(root);

  // The loading bar (487..847 wide at y 80) is 62.5 % full: green to x 712.
  EXPECT_PIXEL(frame, 600, 80, kBarGreen);
  EXPECT_PIXEL(frame, 800, 80, kBarBack);
  // Page 0's sky shows inside the page view; page 1 lies right of the view
  // and is clipped away, leaving the panel.
  EXPECT_PIXEL(frame, 450, 560, kSky);
  EXPECT_PIXEL(frame, 860, 560, kPanel);
  // The list view clips its last item at its bottom edge (y 250).
  Color4B belowList = frame.pixelAt(1000, 750 - 1 - 240);
  EXPECT_TRUE(rendertest::near(belowList, kPanel)) << rendertest::describe(belowList);
  // The disabled button shows its grey picture.
  Color4B disabled = frame.pixelAt(180, 750 - 1 - 540);
  EXPECT_EQ(disabled.r, disabled.g);
  EXPECT_EQ(disabled.g, disabled.b);
  EXPECT_GT(disabled.r, 150);
}

}  // namespace
}  // namespace eng
