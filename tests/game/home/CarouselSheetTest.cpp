// Pictures of the home carousel for docs/carousel-sheet.png: each of its
// nine pages, turned with the next arrow as a child turns them. Written
// when TG_SHEET_DIR is set (see docs/content.md); otherwise skipped:
//   TG_SHEET_DIR=/tmp/sheet build/test/tests/game_tests --gtest_filter='*CarouselSheet*'
#include <cstdlib>
#include <string>

#include "engine/ui/PageView.h"
#include "game/support/HomeScreen.h"
#include "harness/Screenshot.h"

namespace {

class CarouselSheetTest : public HomeScreenTest {};

TEST_F(CarouselSheetTest, WritesEveryPage) {
  const char* dir = std::getenv("TG_SHEET_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "TG_SHEET_DIR is not set";
  useFrameSize(1334, 750);
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(1334, 750);
  ASSERT_NE(shots, nullptr);
  settings().setBool("SETTING_DEFAULT", true);
  settings().setInt("LEVEL", 1);
  settings().flush();
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  for (int page = 0; page < 9; ++page) {
    if (page > 0) {
      ASSERT_TRUE(tap("spNext"));
    }
    game().advance(1.5f);  // the page scrolls in and the wheels turn a little
    ASSERT_EQ(home->getPageView()->getCurrentPageIndex(), page);
    EXPECT_TRUE(shots->capture(game(), std::string(dir) + "/carousel_" + std::to_string(page + 1) + ".png"));
  }
}

}  // namespace
