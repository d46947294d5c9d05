// Every vehicle's puzzle as a child meets it, from the widest phones (21:9)
// to a tablet, with the tallest name (Russian): the pieces in the tray, the
// name and the home button are big enough, on screen and uncovered.
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "game/language/LanguageManager.h"
#include "game/puzzle/PuzzleFixture.h"
#include "harness/LayoutCheck.h"

namespace {

struct LayoutCase {
  std::string vehicle;
  int width;
  int height;
};

class PuzzleLayoutTest : public PuzzleFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PuzzleLayoutTest, EveryTargetIsBigEnoughOnScreenUncoveredAndAboveTheWrists) {
  useFrameSize(GetParam().width, GetParam().height);
  eng::KeyValueStore::getInstance()->setString("LANGUAGE", "ru");
  LanguageManager::getInstance()->readFile();
  openPuzzle(GetParam().vehicle);
  ASSERT_NE(puzzle(), nullptr);
  game().advance(2.0f);  // the first group has slid into the tray
  harness::LayoutRules rules;
  rules.backstops = {"trayBackstop"};
  const harness::LayoutReport report = harness::checkLayout(rules);
  EXPECT_TRUE(report.ok()) << report.describe();
  EXPECT_TRUE(report.isChecked("lblName/nameArea"));
  EXPECT_TRUE(report.isChecked("btnHome"));
  // The background covers the screen and keeps its shape (a round sun).
  EXPECT_EQ(harness::checkCoversScreen(game().find("bg1_11")), "");
}

std::vector<LayoutCase> allCases() {
  std::vector<LayoutCase> cases;
  for (const std::string& vehicle : AudioManager::_listVehicleName)
    for (auto [w, h] : {std::pair{1334, 572}, std::pair{2340, 1080}, std::pair{1334, 750}, std::pair{2048, 1536}})
      cases.push_back({vehicle, w, h});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzleLayoutTest, ::testing::ValuesIn(allCases()), [](const auto& info) {
  return info.param.vehicle + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
