// The fire truck through the harness with the real content: the cannon,
// the jet under the zoom, every fire put out, the spray's visibility and
// the end.

#include <gtest/gtest.h>

#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FireTruck.h"
#include "game/support/GameFixture.h"

namespace {

class FireTruckTest : public GameFixture {
 protected:
  FireTruck* start() {
    AudioManager::strVehicleChoose = "FireTruck";
    game().runScene(FireTruck::createScene());
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<FireTruck*>(child.get())) _game = layer;
    return _game;
  }
  // The truck has arrived; the cannon is tapped and the jet has risen.
  void tapCannonAndWait() {
    game().advance(4.f);
    ASSERT_TRUE(_game->isTouchOn());
    game().tapNode(_game->getCannon());
    game().advance(3.f);
  }
  eng::Vec2 hitBoxCentre() const { return harness::Harness::centreOf(_game->getHitBox()); }
  // Holds the jet and steers the hit box's centre to `goal`, then wiggles
  // there for `wiggles` moves; the finger stays down.
  void steerTo(eng::Vec2 goal, int wiggles) {
    for (int i = 0; i < 200 && hitBoxCentre().distance(goal) > 2.f; ++i) {
      _finger = _finger + (goal - hitBoxCentre());
      game().touchMove(_finger);
    }
    for (int i = 0; i < wiggles; ++i) {
      _finger = _finger + eng::Vec2(i % 2 ? 2.f : -2.f, 0);
      game().touchMove(_finger);
    }
  }
  void holdJet() {
    const eng::Size& size = _game->getWaterJet()->getContentSize();
    _finger = _game->getWaterJet()->convertToWorldSpace({size.width / 2, size.height - 80});
    game().touchDown(_finger);
  }

  FireTruck* _game = nullptr;
  eng::Vec2 _finger;
};

TEST_F(FireTruckTest, AllFiveFiresGoOutUnderTheZoomAndTheGameEnds) {
  ASSERT_TRUE(start());
  ASSERT_EQ(_game->getFires().size(), 5u);
  tapCannonAndWait();
  EXPECT_FLOAT_EQ(_game->getRoot()->getScale(), FireTruck::kZoom);
  holdJet();
  for (eng::Sprite* fire : _game->getFires()) {
    steerTo(harness::Harness::centreOf(fire), 70);
    EXPECT_TRUE(FireTruck::isOut(fire)) << "fire with tag " << fire->getTag();
    EXPECT_FALSE(fire->isVisible());
  }
  EXPECT_FALSE(_game->isGameWon());  // won only when the finger lifts
  game().touchUp(_finger);
  EXPECT_TRUE(_game->isGameWon());
  game().advance(2.5f);
  EXPECT_FLOAT_EQ(_game->getRoot()->getScale(), 1.f);
  EXPECT_EQ(game().find("btnNext"), nullptr);
  game().advance(5.f);
  EXPECT_NE(game().find("btnNext"), nullptr);
}

TEST_F(FireTruckTest, ZoomedFireIsPutOutWhereOnlyItsDrawnBoxReaches) {
  ASSERT_TRUE(start());
  tapCannonAndWait();
  eng::Sprite* fire = _game->getFires().front();
  // The fire as drawn (zoomed 1.6) and the box it would have unscaled.
  const eng::Rect drawn = fire->getNodeToWorldTransform().apply(
      eng::Rect(0, 0, fire->getContentSize().width, fire->getContentSize().height));
  const eng::Rect water = _game->getHitBox()->getNodeToWorldTransform().apply(eng::Rect(
      0, 0, _game->getHitBox()->getContentSize().width, _game->getHitBox()->getContentSize().height));
  // The water's lower-left corner 6 units inside the drawn upper right.
  const eng::Vec2 goal(drawn.getMaxX() - 6 + water.size.width / 2, drawn.getMaxY() - 6 + water.size.height / 2);
  const eng::Vec2 unscaledMax = fire->getParent()->convertToWorldSpace(fire->getBoundingBox().origin) +
                                eng::Vec2(fire->getBoundingBox().size.width, fire->getBoundingBox().size.height);
  ASSERT_GT(goal.x - water.size.width / 2, unscaledMax.x) << "the case needs the drawn box to reach further";
  holdJet();
  steerTo(goal, 10);
  EXPECT_LT(fire->getOpacity(), 255);
}

TEST_F(FireTruckTest, TheSprayIsHiddenWhileTheJetRisesAndShownWhileItIsHeld) {
  ASSERT_TRUE(start());
  tapCannonAndWait();
  ASSERT_NE(_game->getSpray(), nullptr);
  EXPECT_FALSE(_game->getSpray()->isVisible());
  holdJet();
  EXPECT_TRUE(_game->getSpray()->isVisible());
  EXPECT_TRUE(game().logs().contains("phun NUOC"));
  game().touchUp(_finger);
  EXPECT_FALSE(_game->getSpray()->isVisible());
}

TEST_F(FireTruckTest, HoldingStillPutsNothingOutAndTheCannonAnswersOnce) {
  ASSERT_TRUE(start());
  tapCannonAndWait();
  const int listenersOnCannon = game().logs().count("LISTERNER CLICKED !");
  game().tapNode(_game->getCannon());
  EXPECT_EQ(game().logs().count("LISTERNER CLICKED !"), listenersOnCannon);  // no listener left on it
  holdJet();
  eng::Sprite* fire = _game->getFires().front();
  steerTo(harness::Harness::centreOf(fire), 0);
  const int before = fire->getOpacity();
  game().advance(1.f);
  EXPECT_EQ(fire->getOpacity(), before);
}

}  // namespace
