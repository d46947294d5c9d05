#include <gtest/gtest.h>

#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/puzzle/PuzzleDispatch.h"
#include "game/puzzle/PuzzleFixture.h"

namespace {

class PuzzlePackagedTest : public PuzzleFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // The outline that carries the piece's name.
  int outlineFor(int pieceIndex) {
    const auto& outlines = puzzle()->getOutlines();
    for (size_t i = 0; i < outlines.size(); ++i)
      if (outlines[i] && outlines[i]->getName() == piece(pieceIndex)->getName()) return static_cast<int>(i);
    return -1;
  }

  // The three rabbits of the celebration stand in front of the vehicle,
  // whole on screen.
  void expectRabbitsCheerInFront() {
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    int cheering = 0;
    for (const auto& child : puzzle()->getChildren()) {
      auto* rabbit = dynamic_cast<eng::SkeletonAnimation*>(child.get());
      if (!rabbit) continue;
      ++cheering;
      EXPECT_GT(rabbit->getLocalZOrder(), puzzle()->getPuzzleRoot()->getLocalZOrder());
      const eng::Vec2 feet = rabbit->convertToWorldSpace({0, 0});
      EXPECT_GE(feet.x, 60.f);
      EXPECT_LE(feet.x, screen.width - 60.f);
      EXPECT_GE(feet.y, 0.f);
      EXPECT_LE(feet.y, screen.height / 2);
    }
    EXPECT_EQ(cheering, 3);
  }
};

// The packaged puzzle of every vehicle: each piece is in the document, its
// outline is showing when its group is up, a drop onto that outline is
// right, and the finished vehicle asks for the interstitial 6.6 s later.
TEST_P(PuzzlePackagedTest, ChildBuildsThePackagedPuzzle) {
  const std::string vehicle = GetParam();
  ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist("res/CSB_Puzzle/" + vehicle + ".csb"));
  openPuzzle(vehicle);
  const int count = AudioManager::countMax;
  ASSERT_EQ(static_cast<int>(puzzle()->getPieces().size()), count);
  for (int i = 0; i < count; ++i) {
    ASSERT_NE(piece(i), nullptr) << "piece tag " << i + 1;
    ASSERT_NE(outline(i), nullptr) << "outline tag " << PuzzelMode::kFirstOutlineTag + i;
  }
  for (int i = 0; i < count; ++i) {
    waitWhileMoving();
    const int target = outlineFor(i);
    ASSERT_GE(target, 0) << piece(i)->getName() << " has no outline left";
    EXPECT_TRUE(outline(target)->isVisible()) << piece(i)->getName() << "'s outline is not showing";
    dropPiece(i, target);
    ASSERT_EQ(puzzle()->getRightCount(), i + 1) << piece(i)->getName() << " did not land";
  }
  EXPECT_EQ(game().logs().count("WIN"), 1);
  game().advance(2.0f);
  expectRabbitsCheerInFront();
  game().advance(4.5f);
  EXPECT_TRUE(puzzle()->getNameLabel()->isVisible());
  game().advance(0.2f);
  EXPECT_FALSE(puzzle()->getNameLabel()->isVisible());
  game().advance(0.6f);
  EXPECT_TRUE(game().logs().contains(puzzleLeavingLine(vehicle)));
}

// Pieces that look alike share a name: each piece dropped on the last
// showing outline of its name (a twin's, where it has one) is right and
// takes one outline of that name (the first it overlaps: twins' outlines
// may touch).
TEST_P(PuzzlePackagedTest, TwinsTakeEachOthersOutlines) {
  const std::string vehicle = GetParam();
  openPuzzle(vehicle);
  const int count = AudioManager::countMax;
  int onATwinsOutline = 0;
  for (int i = 0; i < count; ++i) {
    waitWhileMoving();
    int target = -1;
    for (int k = 0; k < count; ++k)
      if (outline(k) && outline(k)->isVisible() && outline(k)->getName() == piece(i)->getName()) target = k;
    ASSERT_GE(target, 0) << piece(i)->getName() << " has no outline showing";
    onATwinsOutline += target != i;
    dropPiece(i, target);
    ASSERT_EQ(puzzle()->getRightCount(), i + 1) << piece(i)->getName() << " did not land on outline " << target;
    int used = 0;
    bool onAUsedOutline = false;
    for (int k = 0; k < count; ++k) {
      if (outline(k)->getName() != "Done") continue;
      ++used;
      onAUsedOutline |= outline(k)->getPosition() == piece(i)->getPosition();
    }
    EXPECT_EQ(used, i + 1);
    EXPECT_TRUE(onAUsedOutline) << piece(i)->getName();
    // At the size it was cut at: the finished vehicle is its drawing.
    EXPECT_FLOAT_EQ(piece(i)->getScale(), PuzzelMode::kPlacedScale) << piece(i)->getName();
  }
  const std::set<std::string> withTwins = {"Bus", "Car", "FireTruck", "Motocycle", "Police", "Train", "Truck"};
  EXPECT_EQ(onATwinsOutline > 0, withTwins.count(vehicle) == 1) << onATwinsOutline << " pieces on a twin's outline";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzlePackagedTest, ::testing::ValuesIn(AudioManager::_listVehicleName),
                         [](const auto& info) { return info.param; });

}  // namespace

namespace {

// The dispatch names each of the seventeen vehicles once, and only them: a
// second row would never be read (the first one wins).
TEST(PuzzleDispatchTableTest, EveryVehicleHasExactlyOneRow) {
  std::multiset<std::string> rows;
  for (const PuzzleDispatchRow& row : puzzleDispatchTable()) rows.insert(row.vehicle);
  const std::multiset<std::string> vehicles(AudioManager::_listVehicleName.begin(), AudioManager::_listVehicleName.end());
  EXPECT_EQ(rows, vehicles);
}

}  // namespace
