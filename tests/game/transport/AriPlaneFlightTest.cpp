// The airplane game's flight: fuel, taps, candies, birds, the end-of-flight
// button and the landing.

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "game/games/transport/AriPlane.h"
#include "game/transport/TransportFixture.h"

namespace {

class AriPlaneFlightTest : public TransportFixture {
 protected:
  void SetUp() override {
    TransportFixture::SetUp();
    startFlight();
  }
  void startFlight() {
    _game = open<AriPlane>();
    _game->activeFlappyAP();
    ASSERT_TRUE(_game->isFlying());
  }
  eng::Node* plane() { return _game->getSmallPlane(); }
  // Where a candy or bird must stand (in the flight stage) to touch the
  // plane's hit box.
  eng::Vec2 onThePlane() {
    eng::Node* hitBox = plane()->getChildByName("AirFAKE");
    return plane()->getParent()->convertToNodeSpace(plane()->convertToWorldSpace(hitBox->getPosition()));
  }
  // Steps frames of `dt` until `seconds` have passed.
  void fly(float seconds, float dt) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) game().step(dt);
  }
  AriPlane* _game = nullptr;
};

// The fuel drains per second, not per frame: 2.5 a second at 50, 100 and
// 25 frames per second (no candy or bird can reach the plane so soon).
TEST_F(AriPlaneFlightTest, TheFuelDrainsAsFastOnAnyFrameRate) {
  for (float dt : {0.02f, 0.01f, 0.04f}) {
    startFlight();
    fly(5.f, dt);
    EXPECT_NEAR(_game->getFuel(), AriPlane::kFullFuel - 12.5f, 0.01f) << dt;
    EXPECT_NEAR(_game->getFuelBar()->getPercent(), _game->getFuel(), 0.01f);
  }
}

TEST_F(AriPlaneFlightTest, AFlightWithNoTapsEndsAndLands) {
  double flown = 0;
  while (!_game->hasLanded() && flown < 300.0) {
    game().step();
    flown += game().frameTime();
  }
  EXPECT_TRUE(_game->hasLanded());
  // 100 fuel at 2.5 a second: 40 s, 3.4 s more for each candy the sinking
  // plane still ate, 2 s less for each bird it bumped into.
  const int candies = game().logs().count("an keo"), birds = game().logs().count("dam chim");
  EXPECT_LE(flown, 40.1 + 3.4 * candies);
  EXPECT_GE(flown, 39.9 - 2.0 * birds);
  EXPECT_FALSE(_game->isFlying());
  EXPECT_FALSE(game().logs().contains("go end"));
  game().advance(12.2f);
  EXPECT_TRUE(_game->isGameWon());
  EXPECT_EQ(game().find("NodePlay"), nullptr);
  game().advance(7.f);
  EXPECT_NE(game().find("btnNext"), nullptr);
}

TEST_F(AriPlaneFlightTest, ACandyGivesFuelOnceAndTheFullTankIsCapped) {
  eng::Sprite* candy = _game->getCandies()[0];
  candy->setPosition(onThePlane());
  game().step();
  EXPECT_EQ(game().logs().count("an keo"), 1);
  EXPECT_EQ(candy->getTag(), AriPlane::kCountedTagOffset);
  EXPECT_GT(_game->getFuel(), AriPlane::kFullFuel);
  game().step();
  EXPECT_FLOAT_EQ(_game->getFuel(), AriPlane::kFullFuel);
  game().advance(0.3f);  // still on the plane, eaten already
  EXPECT_EQ(game().logs().count("an keo"), 1);
}

TEST_F(AriPlaneFlightTest, CandiesEatenTogetherGiveFuelEachButOneBurst) {
  fly(4.f, 0.02f);  // before any bird can reach the plane
  const float before = _game->getFuel();
  for (int i : {0, 1}) _game->getCandies()[static_cast<size_t>(i)]->setPosition(onThePlane());
  game().step();
  EXPECT_EQ(game().logs().count("an keo"), 2);
  EXPECT_NEAR(_game->getFuel(), before + 2 * AriPlane::kCandyFuel - 0.05f, 0.01f);
  int bursts = 0;
  for (const auto& child : _game->getChildren()) bursts += child->getName() == "candyPar";
  EXPECT_EQ(bursts, 1);
  game().advance(0.6f);
  EXPECT_EQ(_game->getChildByName("candyPar"), nullptr);
}

TEST_F(AriPlaneFlightTest, ABirdCostsFuelAndLetsGoOfItsFeathers) {
  eng::Sprite* bird = _game->getBirds()[0];
  bird->setPosition(onThePlane());
  const float before = _game->getFuel();
  game().step();
  EXPECT_EQ(game().logs().count("dam chim"), 1);
  EXPECT_NEAR(_game->getFuel(), before - AriPlane::kBirdFuel - 0.05f, 0.01f);
  EXPECT_EQ(bird->getTag(), AriPlane::kCountedTagOffset);
  eng::RefPtr<eng::Node> feathers = bird->getChildByName("ParDrop");
  ASSERT_NE(feathers, nullptr);
  game().advance(0.3f);
  EXPECT_EQ(game().logs().count("dam chim"), 1);  // counted once
  game().advance(1.3f);
  EXPECT_EQ(bird->getChildByName("ParDrop"), nullptr);
  EXPECT_EQ(feathers->getReferenceCount(), 1);  // only this test still holds them
  game().advance(4.f);
  EXPECT_EQ(bird->getTag(), 0);  // back in the sky, to be hit again
}

TEST_F(AriPlaneFlightTest, ThePlaneStaysInsideTheSky) {
  const float h = eng::Director::getInstance()->getVisibleSize().height;
  plane()->setPositionY(-500);
  game().step();
  EXPECT_FLOAT_EQ(plane()->getPositionY(), 100.f);
  plane()->setPositionY(5000);
  game().step();
  EXPECT_FLOAT_EQ(plane()->getPositionY(), h - 150.f);
}

// On a tablet the band the plane flies in is the screen's, not the
// 750-unit picture's, and the sky covers the whole screen.
TEST_F(AriPlaneFlightTest, OnATabletThePlaneAndCandiesStayOnScreen) {
  useFrameSize(2048, 1536);
  startFlight();
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  ASSERT_GT(visible.height, 990.f);
  plane()->setPositionY(5000);
  game().step();
  EXPECT_NEAR(plane()->getParent()->convertToWorldSpace(plane()->getPosition()).y, visible.height - 150.f, 0.5f);
  for (eng::Sprite* candy : _game->getCandies())
    EXPECT_LT(candy->getParent()->convertToWorldSpace(candy->getPosition()).y, visible.height - 100.f);
  const eng::Rect sky = game().find("NodePlay/sky_2")->getBoundingBox();
  EXPECT_LE(sky.getMinY(), 0.f);
  EXPECT_GE(sky.getMaxY(), visible.height);
}

TEST_F(AriPlaneFlightTest, ATapOnTheSkyLiftsThePlane) {
  const float before = plane()->getPositionY();
  game().tap({600, 300});
  EXPECT_TRUE(game().logs().contains("Click"));
  // 60 up in 0.2 s (less the frame or two of sinking around the tap) ...
  game().advance(0.22f);
  const float lifted = plane()->getPositionY();
  EXPECT_GT(lifted, before + 40.f);
  EXPECT_LE(lifted, before + 60.f);
  // ... and then sinking again, 30 every 0.3 s
  game().advance(0.6f);
  EXPECT_LT(plane()->getPositionY(), lifted - 40.f);
}

TEST_F(AriPlaneFlightTest, TheTapHintBlinksOnThePlane) {
  const eng::Size& size = plane()->getContentSize();
  const eng::Node* hand = nullptr;
  for (const auto& child : plane()->getChildren())
    if (child->getGlobalZOrder() == 100.f) hand = child.get();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getPosition(), eng::Vec2(size.width / 2, size.height / 2));
}

TEST_F(AriPlaneFlightTest, TheEndOfFlightButtonComesWithTheFirstCandyOutAndLands) {
  EXPECT_EQ(_game->getChildByName("spriteEF"), nullptr);
  _game->getCandies()[3]->setPositionX(-60);
  game().step();
  EXPECT_EQ(_game->getCandyOutCount(), 1);
  eng::Node* button = _game->getChildByName("spriteEF");
  ASSERT_NE(button, nullptr);
  game().advance(1.5f);
  game().tapNode(button);
  EXPECT_TRUE(game().logs().contains("go end"));
  EXPECT_TRUE(_game->hasLanded());
  EXPECT_FALSE(_game->isFlying());
  const int clicks = game().logs().count("Click");
  game().tap({600, 300});  // the sky no longer answers
  EXPECT_EQ(game().logs().count("Click"), clicks);
}

}  // namespace
