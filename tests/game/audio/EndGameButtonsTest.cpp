/*
 * Taps the buttons of the win and failure layers and checks which vehicle's puzzle comes next.
 * Each test chooses a vehicle, builds one layer on the fixture's running scene, lets the buttons
 * settle and then taps. The outcome is read from the static fields of AudioManager, the stored
 * settings, the button tags and the recorded sounds. Where a scene change matters, the transition
 * is finished before the new scene is searched for a puzzle.
 */
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "game/audio/EndGameFixture.h"
#include "game/puzzle/PuzzelMode.h"

namespace {

enum class Layer { Won, Failed };

// The vehicle in from is chosen before the tap; the other values are expected after it: the new
// vehicle, its countMax and the number stored under "LEVEL".
struct NextCase {
  Layer layer;
  const char* from;
  const char* to;
  int pieces;
  int page;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of NextCase. A failure
// then shows "won Bus -> Car" instead of raw bytes.
void PrintTo(const NextCase& c, std::ostream* os) {
  *os << (c.layer == Layer::Won ? "won " : "failed ") << c.from << " -> " << c.to;
}

class EndGameNextTest : public EndGameFixture, public ::testing::WithParamInterface<NextCase> {};

// Looks at direct children only and accepts a null scene, so a caller can check the result without
// testing the scene first.
PuzzelMode* puzzleOf(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& child : scene->getChildren())
    if (auto* puzzle = dynamic_cast<PuzzelMode*>(child.get())) return puzzle;
  return nullptr;
}

TEST_P(EndGameNextTest, NextOpensThePuzzleOfTheFollowingVehicle) {
  const NextCase& c = GetParam();
  chooseVehicle(c.from);
  if (c.layer == Layer::Won)
    AudioManager::getInstance()->createEndGame(layer);
  else
    AudioManager::getInstance()->createEndGameFAIL(layer);
  settle();

  ASSERT_TRUE(game().tapNode(button("btnNext")));
  // The choice, the count and the page are already set by the tap, before the transition has
  // finished.
  EXPECT_EQ(AudioManager::strVehicleChoose, c.to);
  EXPECT_EQ(AudioManager::countMax, c.pieces);
  EXPECT_EQ(settings().getInt("LEVEL"), c.page);
  // These two log lines are expected of the win layer only.
  if (c.layer == Layer::Won) {
    EXPECT_TRUE(game().logs().contains(std::string(">>>>>>>>  VEHICLE: ") + c.to));
    EXPECT_TRUE(game().logs().contains(std::string(">>>>>>>> CURRENT VEHICLE: ") + c.to));
  }
  ASSERT_TRUE(game().finishTransition());
  EXPECT_NE(puzzleOf(game().runningScene()), nullptr);
}

// The two layers move on differently at the end of the list. After a win, Train leads to DumpTruck
// on page 7; after a failure, Train goes back to AirPlane on page 1 and DumpTruck stays where it
// is. ConcreteMixerTruck returns to AirPlane after a win.
INSTANTIATE_TEST_SUITE_P(Layers, EndGameNextTest,
                         ::testing::Values(NextCase{Layer::Won, "ConcreteMixerTruck", "AirPlane", 13, 1},
                                           NextCase{Layer::Won, "Bus", "Car", 10, 2},
                                           NextCase{Layer::Won, "Train", "DumpTruck", 10, 7},
                                           NextCase{Layer::Failed, "Train", "AirPlane", 13, 1},
                                           NextCase{Layer::Failed, "Truck", "Train", 27, 6},
                                           NextCase{Layer::Failed, "DumpTruck", "DumpTruck", 10, 7}));

using EndGameButtonsTest = EndGameFixture;

TEST_F(EndGameButtonsTest, PlayAgainKeepsTheVehicle) {
  chooseVehicle("Ship");
  AudioManager::getInstance()->createEndGame(layer);
  settle();
  ASSERT_TRUE(game().tapNode(button("btnPlayAgain")));
  EXPECT_EQ(AudioManager::strVehicleChoose, "Ship");
  EXPECT_EQ(AudioManager::countMax, 9);
  EXPECT_EQ(button("btnPlayAgain")->getTag(), AudioManager::kPlayAgainButtonPressedTag);
  ASSERT_TRUE(game().finishTransition());
  EXPECT_NE(puzzleOf(game().runningScene()), nullptr);
}

// Both fingers are down before either lifts, and no frame runs in between, so both buttons get a
// complete tap. Next is released first and wins: Police moves on to Ship, one click sounds, both
// buttons carry their pressed tags and the home button stops taking touches.
TEST_F(EndGameButtonsTest, NextAndPlayAgainInTheSameFrameStartOneTransition) {
  chooseVehicle("Police");
  AudioManager::getInstance()->createEndGame(layer);
  settle();
  eng::ui::Button* next = button("btnNext");
  eng::ui::Button* again = button("btnPlayAgain");
  const eng::Vec2 atNext = harness::Harness::centreOf(next), atAgain = harness::Harness::centreOf(again);

  game().touchDown(atNext, 1);
  game().touchDown(atAgain, 2);
  game().touchUp(atNext, 1);
  game().touchUp(atAgain, 2);

  EXPECT_EQ(AudioManager::strVehicleChoose, "Ship");  // moved on once, not again by play again
  EXPECT_EQ(playsOf("Music/click.mp3"), 1);
  EXPECT_EQ(next->getTag(), AudioManager::kNextButtonPressedTag);
  EXPECT_EQ(again->getTag(), AudioManager::kPlayAgainButtonPressedTag);
  EXPECT_FALSE(homeButton()->isTouchEnabled());
}

TEST_F(EndGameButtonsTest, AfterAnEndButtonTheHomeButtonNoLongerAnswers) {
  chooseVehicle("Loader");
  AudioManager::getInstance()->createEndGameFAIL(layer);
  settle();
  ASSERT_TRUE(game().tapNode(button("btnPlayAgain")));
  // The result is ignored on purpose, since the home button may refuse the touch. What counts is
  // that its tag is unchanged and that the one click is that of play again.
  game().tapNode(homeButton());
  EXPECT_EQ(homeButton()->getTag(), AudioManager::kHomeButtonTag);
  EXPECT_EQ(playsOf("Music/click.mp3"), 1);
}

}  // namespace
