// The police chase through the harness with the real content, played by
// the scripted child: the home button through every turn, the doors when
// their areas overlap or nest, the rabbit officer's walk.

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Police.h"
#include "game/puzzle/ScriptedChild.h"
#include "game/support/GameFixture.h"

namespace {

// Runs the police game and checks its state after real touches sent through the harness. Each test
// first calls start(), which runs the scene and keeps the layer found in it in _game; the other
// helpers read that pointer. The door tests then let the scripted child play up to turn three and
// take over with touches of their own.
class PoliceTest : public GameFixture {
 protected:
  Police* start() {
    AudioManager::strVehicleChoose = "Police";
    game().runScene(Police::createScene());
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<Police*>(child.get())) _game = layer;
    return _game;
  }
  // Lets the scripted child play until turn three begins.
  void playToTurnThree() {
    ScriptedChild child;
    child.start();
    // The state is read before each step, so play stops on the first frame of turn three. The cap
    // of 3000 frames ends the loop if that turn never comes.
    for (int i = 0; i < 3000 && !_game->isTurn3(); ++i) game().step();
    // Stopped here so that the child's touches don't mix with those the test sends next.
    child.stop();
    ASSERT_TRUE(_game->isTurn3());
  }
  void rubAt(eng::Vec2 at) {
    game().touchDown(at);
    game().touchMove(at + eng::Vec2(10, 0));
    game().touchUp(at + eng::Vec2(10, 0));
  }

  // Not owned: the running scene holds the layer. Null until start() finds one.
  Police* _game = nullptr;
};

TEST_F(PoliceTest, TheHomeButtonStaysOnScreenThroughEveryTurn) {
  ASSERT_TRUE(start());
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const eng::Rect screen(0, 0, visible.width, visible.height);
  ScriptedChild child;
  child.start();
  bool sawTurnTwo = false, sawTurnThree = false;
  for (int i = 0; i < 4000 && !game().find("btnNext"); ++i) {
    game().step();
    eng::Node* home = game().find("buttonHome");
    ASSERT_NE(home, nullptr);
    const eng::Vec2 at = harness::Harness::centreOf(home);
    ASSERT_TRUE(screen.containsPoint(at)) << "frame " << i << " at " << at.x << ", " << at.y;
    // Gathered with |= over the frames, so a turn seen once still counts after its state has
    // passed.
    sawTurnTwo |= _game->isCarArrived();
    sawTurnThree |= _game->isTurn3();
  }
  EXPECT_TRUE(sawTurnTwo);
  EXPECT_TRUE(sawTurnThree);
  EXPECT_NE(game().find("btnNext"), nullptr);
  EXPECT_TRUE(game().logs().contains("aaa"));
}

TEST_F(PoliceTest, DoorsOpenWhenRubbedWhereTheirAreasOverlap) {
  ASSERT_TRUE(start());
  playToTurnThree();
  eng::Sprite* rear = _game->getArea(Police::kRearDoor);
  eng::Sprite* front = _game->getArea(Police::kFrontDoor);
  // A point inside both areas.
  const eng::Vec2 overlap = front->convertToWorldSpace({5, front->getContentSize().height / 2});
  // A bounding box is in the parent's coordinates, so the world point is converted to the rear
  // area's parent first.
  ASSERT_TRUE(rear->getBoundingBox().containsPoint(rear->getParent()->convertToNodeSpace(overlap)));
  rubAt(overlap);
  rubAt(overlap);
  EXPECT_TRUE(_game->isRearDoorOpen());
  EXPECT_TRUE(_game->isFrontDoorOpen());
  game().advance(2.f);
  ASSERT_NE(_game->getRabbitFox(), nullptr);
  EXPECT_NE(_game->getRabbitFox()->getState().getCurrent(0), nullptr) << "the pair walks";
}

TEST_F(PoliceTest, DoorsOpenWhenTheFrontAreaLiesInsideTheRearOne) {
  ASSERT_TRUE(start());
  playToTurnThree();
  eng::Sprite* rear = _game->getArea(Police::kRearDoor);
  eng::Sprite* front = _game->getArea(Police::kFrontDoor);
  front->setScale(0.4f);
  front->setPosition(rear->getContentSize().width / 2, rear->getContentSize().height / 2);
  // Taken after the scaling and the move, as both change where the front area's centre is.
  const eng::Vec2 inside = harness::Harness::centreOf(front);
  rubAt(inside);
  rubAt(inside);
  EXPECT_TRUE(_game->isRearDoorOpen());
  EXPECT_TRUE(_game->isFrontDoorOpen());
}

TEST_F(PoliceTest, ATapOnADoorWithoutMovingOpensNothing) {
  ASSERT_TRUE(start());
  playToTurnThree();
  game().tapNode(_game->getArea(Police::kRearDoor));
  EXPECT_FALSE(_game->isRearDoorOpen());
}

}  // namespace
