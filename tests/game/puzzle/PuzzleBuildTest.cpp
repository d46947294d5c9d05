#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "game/puzzle/PuzzleFixture.h"

namespace {

struct BuildCase {
  const char* vehicle;
  std::vector<int> groupSizes;  // outlines shown as each group opens
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.vehicle; }

class PuzzleBuildTest : public PuzzleFixture, public ::testing::WithParamInterface<BuildCase> {};

// The child drops every piece in group order; each group shows exactly its
// own outlines, and the last drop sets off the celebration that asks for
// the interstitial 6.6 s later, after which the puzzle tries its game.
TEST_P(PuzzleBuildTest, ScriptedChildBuildsTheVehicleGroupByGroup) {
  const BuildCase& c = GetParam();
  openWrittenPuzzle(c.vehicle);
  int first = 0;
  for (size_t group = 0; group < c.groupSizes.size(); ++group) {
    waitWhileMoving();
    ASSERT_TRUE(puzzle()->isGroupActive(static_cast<int>(group))) << "group " << group;
    EXPECT_EQ(visibleOutlines(), c.groupSizes[group]) << "group " << group;
    const int end = first + c.groupSizes[group];
    buildPieces(first, end);
    EXPECT_EQ(puzzle()->getRightCount(), end);
    first = end;
  }
  EXPECT_EQ(first, AudioManager::countMax);
  EXPECT_EQ(game().logs().count("WIN"), 1);
  EXPECT_EQ(visibleOutlines(), 0);
  for (eng::Sprite* placed : puzzle()->getPieces()) EXPECT_EQ(placed->getTag(), PuzzelMode::kPlacedTag);

  game().advance(6.5f);
  EXPECT_TRUE(puzzle()->getNameLabel()->isVisible());
  EXPECT_FALSE(game().logs().contains("is not built yet"));
  game().advance(0.2f);
  EXPECT_FALSE(puzzle()->getNameLabel()->isVisible());  // the interstitial was asked for
  game().advance(0.6f);
  EXPECT_TRUE(game().logs().contains(puzzleLeavingLine(c.vehicle)));
  EXPECT_EQ(playsOf("Music/" + std::string(c.vehicle) + "/" + c.vehicle + ".mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzleBuildTest,
                         ::testing::Values(BuildCase{"Bus", {3, 3, 3, 3}}, BuildCase{"Train", {3, 3, 3, 3, 3, 3, 9}},
                                           BuildCase{"AirPlane", {3, 3, 3, 3, 1}}, BuildCase{"Motocycle", {3, 3, 2}},
                                           BuildCase{"Ship", {3, 3, 3}}, BuildCase{"Loader", {3, 3, 3, 2}},
                                           BuildCase{"Car", {3, 3, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

}  // namespace
