#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "game/puzzle/PuzzleFixture.h"

namespace {

using PuzzleDropTest = PuzzleFixture;

TEST_F(PuzzleDropTest, WrongDropSpringsBackToTheTray) {
  openWrittenPuzzle("Bus");
  const eng::Vec2 home = puzzle()->getBasePositions()[0];
  const float trayScale = piece(0)->getScale();
  dropPiece(0, 1);
  EXPECT_EQ(puzzle()->getRightCount(), 0);
  game().advance(0.8f);
  EXPECT_NEAR(piece(0)->getPositionX(), home.x, 0.5f);
  EXPECT_NEAR(piece(0)->getPositionY(), home.y, 0.5f);
  EXPECT_FLOAT_EQ(piece(0)->getScale(), trayScale);
  EXPECT_EQ(playsOf("Music/magic1.mp3"), 0);
  // It can be dragged again.
  dropPiece(0, 0);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
}

TEST_F(PuzzleDropTest, RightDropSnapsThePieceOntoItsOutline) {
  openWrittenPuzzle("Bus");
  dropPiece(1, 1);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
  EXPECT_EQ(piece(1)->getPosition(), outline(1)->getPosition());
  EXPECT_FLOAT_EQ(piece(1)->getScale(), 1.0f);
  EXPECT_EQ(outline(1)->getName(), "Done");
  EXPECT_FALSE(outline(1)->isVisible());
  EXPECT_EQ(playsOf("Music/magic1.mp3"), 1);
  EXPECT_TRUE(game().logs().contains("checkRight 1"));
  // A placed piece can no longer be picked up.
  const eng::Vec2 placed = piece(1)->getPosition();
  game().dragNode(piece(1), {100, 100});
  EXPECT_EQ(piece(1)->getPosition(), placed);
}

// Two wheels share a name: each outline takes one wheel, and a wheel
// dropped on the outline already used goes back to the tray.
TEST_F(PuzzleDropTest, UsedOutlineNeverMatchesAgain) {
  writePuzzle("Bus", {"wheel", "wheel", "bus_3_3", "bus_4_4", "bus_5_5", "bus_6_6", "bus_7_7", "bus_8_8", "bus_9_9",
                      "bus_10_10", "bus_11_11", "bus_12_12"});
  openPuzzle("Bus");
  dropPiece(0, 0);
  ASSERT_EQ(puzzle()->getRightCount(), 1);
  dropPiece(1, 0);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
  game().advance(0.8f);
  dropPiece(1, 1);
  EXPECT_EQ(puzzle()->getRightCount(), 2);
}

TEST_F(PuzzleDropTest, TouchesDuringAGroupSlideAreRefusedUntilItEnds) {
  openWrittenPuzzle("Bus");
  buildPieces(0, 3);
  EXPECT_TRUE(puzzle()->isMoving());
  EXPECT_EQ(visibleOutlines(), 3);
  game().advance(1.0f);
  const eng::Vec2 sliding = piece(3)->getPosition();
  game().touchDown(harness::Harness::centreOf(piece(3)));
  game().step();
  game().touchMove(harness::Harness::centreOf(outline(3)));
  game().touchUp(harness::Harness::centreOf(outline(3)));
  EXPECT_EQ(puzzle()->getRightCount(), 3);
  EXPECT_GT(piece(3)->getPositionY(), sliding.y);  // still sliding up, not dragged
  game().advance(1.4f);  // 2.4 s after the drop
  EXPECT_TRUE(puzzle()->isMoving());
  game().advance(0.3f);
  EXPECT_FALSE(puzzle()->isMoving());
  EXPECT_NEAR(piece(3)->getPositionY(), puzzle()->getBasePositions()[3].y, 0.5f);
  dropPiece(3, 3);
  EXPECT_EQ(puzzle()->getRightCount(), 4);
}

TEST_F(PuzzleDropTest, GroupRaisedBy618UnitsPerStep) {
  openWrittenPuzzle("Train");
  const float before = puzzle()->getBasePositions()[6].y;
  buildPieces(0, 6);
  EXPECT_FLOAT_EQ(puzzle()->getBasePositions()[6].y, before + 2 * 618.f);
}

// Held larger, placed at the size it was cut at: the finished crane is its
// drawing, not pieces overlapping in the order the child placed them.
TEST_F(PuzzleDropTest, MiniCranePiecesAreHeldLargerAndPlacedAtTheirCutSize) {
  openWrittenPuzzle("MiniCrane");
  game().touchDown(harness::Harness::centreOf(piece(0)));
  game().advance(0.4f);
  EXPECT_NEAR(piece(0)->getScale(), 1.1f, 0.001f);
  game().touchMove(harness::Harness::centreOf(outline(0)));
  game().touchUp(harness::Harness::centreOf(outline(0)));
  ASSERT_EQ(puzzle()->getRightCount(), 1);
  EXPECT_FLOAT_EQ(piece(0)->getScale(), 1.0f);
}

struct LayerCase {
  const char* vehicle;
  const char* name;
  int zOrder;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.vehicle << " " << c.name; }

class PuzzleLayeringTest : public PuzzleFixture, public ::testing::WithParamInterface<LayerCase> {};

// After a right drop a piece takes its vehicle's depth; "Police" puts every
// piece it does not name at 6; a vehicle without a row leaves it at 0.
TEST_P(PuzzleLayeringTest, DroppedPieceTakesItsDepth) {
  const LayerCase& c = GetParam();
  const int count = AudioManager::_listVehicleCount[static_cast<size_t>(AudioManager::vehicleIndex(c.vehicle))];
  std::vector<std::string> names = numberedNames(c.vehicle, count);
  names[0] = c.name;
  writePuzzle(c.vehicle, names);
  openPuzzle(c.vehicle);
  dropPiece(0, 0);
  ASSERT_EQ(puzzle()->getRightCount(), 1);
  EXPECT_EQ(piece(0)->getLocalZOrder(), c.zOrder);
  EXPECT_TRUE(game().logs().contains(std::string(c.vehicle) + "_setZoder!"));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzleLayeringTest,
                         ::testing::Values(LayerCase{"Bus", "bus_9_2", 4}, LayerCase{"AirPlane", "AirPlane_1_1", 8},
                                           LayerCase{"Police", "police_9_8", 5}, LayerCase{"Police", "police_3_3", 6},
                                           LayerCase{"AugerExcavator", "auger_excavator_9_9", 10},
                                           LayerCase{"MiniCrane", "Sprite_15", 9},
                                           LayerCase{"Car", "car_2_2", 0}, LayerCase{"RoadRoller", "roller_1_1", 0}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.vehicle) + "_" + info.param.name;
                           return name;
                         });

}  // namespace

namespace {

TEST_F(PuzzleDropTest, CancelledTouchSendsThePieceBack) {
  openWrittenPuzzle("Bus");
  const eng::Vec2 home = puzzle()->getBasePositions()[2];
  game().touchDown(harness::Harness::centreOf(piece(2)));
  game().step();
  game().touchMove({600, 500});
  game().touchCancel({600, 500});
  game().advance(0.8f);
  EXPECT_NEAR(piece(2)->getPositionX(), home.x, 0.5f);
  EXPECT_NEAR(piece(2)->getPositionY(), home.y, 0.5f);
  EXPECT_EQ(puzzle()->getRightCount(), 0);
}

}  // namespace

namespace {

// Twin outlines may touch: one drop still places one piece on one outline.
TEST_F(PuzzleDropTest, OneDropOnTouchingTwinOutlinesPlacesOnePiece) {
  writePuzzle("Bus", {"wheel", "wheel", "bus_3_3", "bus_4_4", "bus_5_5", "bus_6_6", "bus_7_7", "bus_8_8", "bus_9_9",
                      "bus_10_10", "bus_11_11", "bus_12_12"});
  openPuzzle("Bus");
  outline(1)->setPosition(outline(0)->getPosition() + eng::Vec2{20.f, 0.f});
  dropPiece(0, 0);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
  EXPECT_EQ(outline(0)->getName(), "Done");
  EXPECT_EQ(outline(1)->getName(), "wheel");
  EXPECT_EQ(playsOf("Music/magic1.mp3"), 1);
  game().advance(0.8f);
  dropPiece(1, 1);
  EXPECT_EQ(puzzle()->getRightCount(), 2);
}

// A twin's place in a group not yet on offer is not showing: a drop there
// springs back.
TEST_F(PuzzleDropTest, TwinsOutlineInALaterGroupTakesNoDrop) {
  writePuzzle("Bus", {"wheel", "bus_2_2", "bus_3_3", "wheel", "bus_5_5", "bus_6_6", "bus_7_7", "bus_8_8", "bus_9_9",
                      "bus_10_10", "bus_11_11", "bus_12_12"});
  openPuzzle("Bus");
  ASSERT_FALSE(outline(3)->isVisible());
  dropPiece(0, 3);
  EXPECT_EQ(puzzle()->getRightCount(), 0);
  EXPECT_EQ(outline(3)->getName(), "wheel");
  game().advance(0.8f);
  dropPiece(0, 0);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
}

// Another finger's drop sends the unplaced pieces home, but not the one
// still held.
TEST_F(PuzzleDropTest, HeldPieceStaysUnderItsFingerWhenAnotherIsDropped) {
  openWrittenPuzzle("Bus");
  const eng::Vec2 away{600.f, 450.f};
  game().touchDown(harness::Harness::centreOf(piece(2)), 1);
  game().step();
  game().touchMove(away, 1);
  game().step();
  const eng::Vec2 held = piece(2)->getPosition();
  dropPiece(0, 0);
  ASSERT_EQ(puzzle()->getRightCount(), 1);
  game().advance(0.8f);
  EXPECT_EQ(piece(2)->getPosition(), held);
  // Let go wrongly: now it goes home.
  game().touchUp(away, 1);
  game().advance(0.8f);
  EXPECT_NEAR(piece(2)->getPositionX(), puzzle()->getBasePositions()[2].x, 0.5f);
  EXPECT_NEAR(piece(2)->getPositionY(), puzzle()->getBasePositions()[2].y, 0.5f);
}

// A piece belongs to the first finger on it: a second finger neither moves
// it nor sends it home when lifted.
TEST_F(PuzzleDropTest, SecondFingerOnAHeldPieceDoesNothing) {
  openWrittenPuzzle("Bus");
  const eng::Vec2 start = harness::Harness::centreOf(piece(1));
  game().touchDown(start, 1);
  game().step();
  game().touchDown(start, 2);
  game().step();
  const eng::Vec2 before = piece(1)->getPosition();
  game().touchMove(start + eng::Vec2{40.f, 0.f}, 1);
  game().touchMove(start + eng::Vec2{40.f, 0.f}, 2);
  game().step();
  EXPECT_NEAR(piece(1)->getPositionX() - before.x, 40.f, 0.5f);
  game().touchUp(start + eng::Vec2{40.f, 0.f}, 2);
  game().advance(0.8f);
  EXPECT_NEAR(piece(1)->getPositionX() - before.x, 40.f, 0.5f);
  // The first finger still carries it onto its outline.
  game().touchMove(harness::Harness::centreOf(outline(1)), 1);
  game().touchUp(harness::Harness::centreOf(outline(1)), 1);
  EXPECT_EQ(puzzle()->getRightCount(), 1);
}

}  // namespace
