// The bus game after boarding: the drive, the school and the end.

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/games/transport/Bus.h"
#include "game/transport/TransportFixture.h"

namespace {

// Plays the bus game by touch and fixed stretches of game time, reading the outcome from node
// positions, counters and log lines. SetUp opens a fresh game, and its phases must be passed in
// order: the arrival, three drags onto zebra_41, the drive, then drags onto schools_4.
// boardAndDrive covers the road up to the school for the tests that begin there, while the others
// stop earlier or step the phases themselves.
class BusTest : public TransportFixture {
 protected:
  void SetUp() override {
    TransportFixture::SetUp();
    _bus = open<Bus>();
  }
  eng::Node* zebra() { return game().find("Root_Node/Bus/zebra_41"); }
  eng::Node* school() { return game().find("Root_Node/node3/schools_4"); }
  // Boards all three and waits until the school phase opens.
  void boardAndDrive() {
    // Passengers can be picked up 3.8 s after the opening, so a shorter wait would make the first
    // drag count for nothing.
    game().advance(3.9f);
    for (eng::Sprite* guest : _bus->getGuests()) {
      dragOnto(guest, zebra());
      game().advance(0.7f);
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(_bus->getRightCount(), 3);
    game().advance(1.5f + 19.5f);
    ASSERT_TRUE(_bus->isSchoolOpen());
  }
  Bus* _bus = nullptr;
};

TEST_F(BusTest, TheArrowGoesAtTheFirstTouchAndStaysAway) {
  game().advance(3.9f);
  eng::Node* arrow = game().find("Root_Node/Bus/muiten");
  ASSERT_TRUE(arrow->isVisible());
  game().dragNode(_bus->getGuests()[0], {100, 650});  // a wrong drop
  game().advance(3.f);
  EXPECT_FALSE(arrow->isVisible());
  // Being hidden is not enough: an action still running could show the arrow again.
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

TEST_F(BusTest, TheDriveRemovesThePassengersListeners) {
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  game().advance(3.9f);
  // Counted while all three passengers can still be dragged, so the drop of exactly 3 below is
  // theirs.
  const size_t boarding = dispatcher->getListenerCount();
  for (eng::Sprite* guest : _bus->getGuests()) {
    dragOnto(guest, zebra());
    game().advance(0.7f);
  }
  game().advance(3.f);
  EXPECT_EQ(dispatcher->getListenerCount(), boarding - 3);
}

TEST_F(BusTest, AfterTheDriveThePassengersWaitBesideTheBusAwayFromTheSchool) {
  boardAndDrive();
  for (eng::Sprite* guest : _bus->getGuests()) {
    EXPECT_TRUE(guest->isVisible());
    EXPECT_EQ(guest->getPosition(), _bus->schoolSideOf(guest->getTag()));
    EXPECT_FALSE(AudioManager::getInstance()->nodeIntersectsNode(guest, school())) << guest->getName();
  }
  // So a tap where one waits is no drop.
  for (eng::Sprite* guest : _bus->getGuests()) tapOn(guest);
  EXPECT_EQ(_bus->getRightCount(), 3);
  EXPECT_FALSE(game().logs().contains("win 4"));
}

TEST_F(BusTest, AWrongSchoolDropGoesBackBesideTheBusNotHome) {
  boardAndDrive();
  eng::Sprite* rabbit = _bus->getGuests()[1];
  game().dragNode(rabbit, {200, 650});
  EXPECT_EQ(rabbit->getPosition(), _bus->schoolSideOf(1));
  // Guards the line above, which would prove nothing if both places were the same.
  EXPECT_NE(rabbit->getPosition(), _bus->getGuestHomes()[1]);
  EXPECT_EQ(_bus->getRightCount(), 3);
}

TEST_F(BusTest, TheCountRunsOnToSixAndTheEndLayerFollows) {
  boardAndDrive();
  eng::Node* arrow = game().find("Root_Node/node3/muiten_school");
  EXPECT_TRUE(arrow->isVisible());
  for (eng::Sprite* guest : _bus->getGuests()) {
    dragOnto(guest, school());
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(guest->isVisible());
    dragOnto(guest, school());  // reached the school: never again
    game().advance(0.7f);
  }
  // The counter is not reset at the school: 3 boarded plus 3 delivered.
  EXPECT_EQ(_bus->getRightCount(), 6);
  const std::vector<std::string> lines = game().logs().lines();
  std::vector<std::string> wins;
  for (const std::string& line : lines)
    if (line.rfind("win ", 0) == 0) wins.push_back(line);
  // Comparing the whole list catches a repeated or misplaced line, such as one from the second
  // drags.
  EXPECT_EQ(wins, (std::vector<std::string>{"win 4", "win 5", "win 6"}));
  game().advance(2.f);
  EXPECT_TRUE(_bus->isGameWon());
  // The line comes once more with the win, which is why the list above was taken before this wait.
  EXPECT_EQ(game().logs().count("win 6"), 2);
  game().advance(1.6f);
  EXPECT_NE(_bus->getEndBursts().first(), nullptr);
  EXPECT_EQ(game().find("btnNext"), nullptr);
  game().advance(5.5f);
  EXPECT_NE(game().find("btnNext"), nullptr);
}

TEST_F(BusTest, TheWheelsTurnOnlyWhileTheBusDrives) {
  game().advance(1.f);
  auto* wheel = game().find<eng::Sprite>("Root_Node/Bus/banhxe1");
  EXPECT_GT(wheel->getNumberOfRunningActions(), 0u);
  // Now 4 s in, just past the arrival at 3.8 s.
  game().advance(3.f);
  EXPECT_EQ(wheel->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(game().logs().contains("_listWeel.size(): 2"));
}

}  // namespace
