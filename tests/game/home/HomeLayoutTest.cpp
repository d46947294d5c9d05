// The home scene as a child meets it, from the widest phones (21:9) to a
// tablet: everything it can touch is big enough, on screen and uncovered.
#include <string>

#include "engine/platform/FileUtils.h"
#include "harness/LayoutCheck.h"
#include "game/support/HomeScreen.h"

namespace {

struct Screen {
  int width;
  int height;
};

class HomeLayoutTest : public HomeScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(HomeLayoutTest, EveryTargetIsBigEnoughOnScreenUncoveredAndAboveTheWrists) {
  useFrameSize(GetParam().width, GetParam().height);
  // The sample list of apps, so that the more-games strip is shown too.
  eng::FileUtils::getInstance()->addSearchPath(std::string(TG_SAMPLE_ROOT) + "/moregames");
  ASSERT_NE(openHome(), nullptr);
  game().advance(2.0f);  // the carousel and the sun have settled
  const harness::LayoutReport report = harness::checkLayout();
  EXPECT_TRUE(report.ok()) << report.describe();
  for (const char* name : {"Bottom_Node/bottom/setting", "moreGames/more", "spBack", "spNext"}) EXPECT_TRUE(report.isChecked(name)) << name << " is not on screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayoutTest,
                         ::testing::Values(Screen{1334, 750}, Screen{2340, 1080}, Screen{2400, 1080}, Screen{2520, 1080},
                                           Screen{1334, 572}, Screen{2048, 1536}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
