// The boarding rules that the bus and the airplane share, on both games.

#include <functional>

#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Bus.h"
#include "game/transport/TransportFixture.h"

namespace {

struct BoardingCase {
  const char* name;
  const char* target;        // the drop target, a path in the scene
  float arrivalSeconds;      // until the passengers can be picked up
  float seatedScale;         // a seated figure's scale x once it has turned
  std::function<eng::Layer*(TransportFixture&)> open;
};

void PrintTo(const BoardingCase& c, std::ostream* out) { *out << c.name; }

class BoardingTest : public TransportFixture, public ::testing::WithParamInterface<BoardingCase> {
 protected:
  void SetUp() override {
    TransportFixture::SetUp();
    _layer = GetParam().open(*this);
  }
  std::vector<eng::Sprite*> guests() const {
    if (auto* bus = dynamic_cast<Bus*>(_layer)) return bus->getGuests();
    return dynamic_cast<AriPlane*>(_layer)->getGuests();
  }
  eng::Vec2 homeOf(int n) const {
    if (auto* bus = dynamic_cast<Bus*>(_layer)) return bus->getGuestHomes()[static_cast<size_t>(n)];
    return dynamic_cast<AriPlane*>(_layer)->getGuestHomes()[static_cast<size_t>(n)];
  }
  int rightCount() const {
    if (auto* bus = dynamic_cast<Bus*>(_layer)) return bus->getRightCount();
    return dynamic_cast<AriPlane*>(_layer)->getRightCount();
  }
  eng::Node* target() { return game().find(GetParam().target); }
  void arrive() { game().advance(GetParam().arrivalSeconds + 0.1f); }

  eng::Layer* _layer = nullptr;
};

TEST_P(BoardingTest, PassengersAreNotClaimedBeforeTheVehicleStops) {
  game().advance(1.f);
  eng::Sprite* elephant = guests()[0];
  dragOnto(elephant, target());
  EXPECT_EQ(rightCount(), 0);
  EXPECT_TRUE(elephant->isVisible());
  EXPECT_EQ(elephant->getPosition(), homeOf(0));
  EXPECT_EQ(game().logs().count("Collided"), 0);
}

TEST_P(BoardingTest, AWrongDropGoesHomeAndCountsNothing) {
  arrive();
  eng::Sprite* rabbit = guests()[1];
  game().dragNode(rabbit, {200, 600});
  EXPECT_EQ(rightCount(), 0);
  EXPECT_EQ(rabbit->getPosition(), homeOf(1));
  EXPECT_EQ(game().logs().count("Not collided"), 1);
}

// A tap where a passenger waits is a drop where it stands: it must not
// count, so no home place may overlap the target, for any passenger.
TEST_P(BoardingTest, ATapOnAWaitingPassengerCountsNothing) {
  arrive();
  for (int n = 0; n < 3; ++n) {
    tapOn(guests()[static_cast<size_t>(n)]);
    EXPECT_EQ(rightCount(), 0) << "passenger " << n;
  }
  EXPECT_EQ(game().logs().count("Not collided"), 3);
}

TEST_P(BoardingTest, ARightDropBoardsThePassengerOnce) {
  arrive();
  eng::Sprite* sheep = guests()[2];
  dragOnto(sheep, target());
  EXPECT_EQ(rightCount(), 1);
  EXPECT_TRUE(game().logs().contains("Collided"));
  EXPECT_FALSE(sheep->isVisible());
  eng::Node* seated = target()->getParent()->getChildByName("sheep_guest");
  ASSERT_NE(seated, nullptr);
  EXPECT_TRUE(seated->isVisible());
  game().advance(2.5f);
  EXPECT_FLOAT_EQ(seated->getScaleX(), GetParam().seatedScale);
  // Hidden and its listener paused: a second drag does nothing.
  dragOnto(sheep, target());
  EXPECT_EQ(rightCount(), 1);
}

TEST_P(BoardingTest, NoPassengerIsClaimedAfterTheThirdBoards) {
  arrive();
  for (eng::Sprite* guest : guests()) {
    dragOnto(guest, target());
    game().advance(0.7f);  // the vehicle's bounce
  }
  EXPECT_EQ(rightCount(), 3);
  game().advance(2.f);
  for (eng::Sprite* guest : guests()) {
    dragOnto(guest, target());
    EXPECT_FALSE(guest->isVisible());
  }
  EXPECT_EQ(rightCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    PassengerGames, BoardingTest,
    ::testing::Values(
        BoardingCase{"Bus", "Root_Node/Bus/zebra_41", 3.8f, -1.f,
                     [](TransportFixture& f) -> eng::Layer* { return f.open<Bus>(); }},
        BoardingCase{"AirPlane", "Root_Node/AirPlane/Door", 3.8f, -0.7f,
                     [](TransportFixture& f) -> eng::Layer* { return f.open<AriPlane>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
