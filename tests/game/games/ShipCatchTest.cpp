#include <cmath>

#include "ShipFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/games/transport/FishKinds.h"
#include "game/games/transport/RopeAim.h"

using eng::Vec2;
using ShipCatchTest = ShipFixture;

namespace {
// Straight below the rope's pivot, a short throw away.
Vec2 belowPivot(Vec2 pivot, float distance) { return {pivot.x, pivot.y - distance}; }
}  // namespace

TEST_F(ShipCatchTest, ATappedFishIsHookedReeledInAndCounted) {
  openShip();
  const int start = ship()->getRemaining();
  FishSpBody* fish = fishOf("fish_yellow");
  ASSERT_TRUE(fish);
  placeFish(fish, belowPivot(pivot(), 300));
  game().tap(centreOf(fish));
  EXPECT_TRUE(fisher()->isRopeChanging());
  EXPECT_TRUE(game().logs().contains("CLICK FisH BODY"));
  ASSERT_TRUE(stepUntil([this] { return fisher()->hasFish(); }, 3.f));
  EXPECT_TRUE(fisher()->isMountShown());
  EXPECT_EQ(static_cast<int>(ship()->getFishes().size()), start - 1);  // it left the sea
  ASSERT_TRUE(waitTableIdle());
  EXPECT_EQ(ship()->getCount("fish_yellow"), 1);
  EXPECT_EQ(ship()->getRemaining(), start - 1);
  EXPECT_FALSE(fisher()->isMountShown());
  EXPECT_EQ(game().find<eng::ui::TextBMFont>("table/BMF_yellow")->getString(), "1");
  EXPECT_EQ(game().find<eng::ui::TextBMFont>("table/BMF_TotalCount")->getString(), std::to_string(start - 1));
}

TEST_F(ShipCatchTest, ATapWhileTheRopeMovesIsNotClaimedAndTheFishSwimsOn) {
  openShip();
  FishSpBody* first = fishOf("fish_yellow");
  FishSpBody* second = fishOf("fish_blue");
  placeFish(first, belowPivot(pivot(), 400));
  game().tap(centreOf(first));
  ASSERT_TRUE(fisher()->isRopeChanging());
  second->setPosition(second->getParent()->convertToNodeSpace({1000, 200}));
  const Vec2 before = second->getPosition();
  game().tap(centreOf(second));
  game().step();
  EXPECT_EQ(game().logs().count("CLICK FisH BODY"), 1);
  EXPECT_NE(second->getPosition(), before);  // still swimming
  EXPECT_EQ(second->getPhysicsBody(), nullptr);
}

// A second fish hooked while the first one is still jumping to the table
// is counted as its own kind, and the first as its own.
TEST_F(ShipCatchTest, TwoQuickCatchesAreCountedEachByItsKind) {
  openShip();
  FishSpBody* yellow = fishOf("fish_yellow");
  FishSpBody* blue = fishOf("fish_blue");
  placeFish(yellow, belowPivot(pivot(), 260));
  game().tap(centreOf(yellow));
  ASSERT_TRUE(stepUntil([this] { return ship()->getJumpsInFlight() == 1; }, 5.f));
  // The rope swings again; the blue fish waits right under it.
  placeFish(blue, belowPivot(pivot(), 260));
  game().tap(centreOf(blue));
  ASSERT_TRUE(stepUntil([this] { return fisher()->hasFish(); }, 1.f));
  ASSERT_EQ(ship()->getJumpsInFlight(), 1) << "the second fish must be hooked while the first one jumps";
  // The first jump lands.
  ASSERT_TRUE(stepUntil([this] { return ship()->getCount("fish_yellow") + ship()->getCount("fish_blue") > 0; }, 2.f));
  EXPECT_EQ(ship()->getCount("fish_yellow"), 1);
  EXPECT_EQ(ship()->getCount("fish_blue"), 0);
  ASSERT_TRUE(waitTableIdle());
  EXPECT_EQ(ship()->getCount("fish_yellow"), 1);
  EXPECT_EQ(ship()->getCount("fish_blue"), 1);
}

// Two tapped fish lying on top of each other: the claw meets both boxes in
// one step, hooks one and leaves the other in the sea, to be caught later.
TEST_F(ShipCatchTest, TheClawHooksOneFishPerThrow) {
  openShip();
  const int start = ship()->getRemaining();
  FishSpBody* yellow = fishOf("fish_yellow");
  FishSpBody* blue = fishOf("fish_blue");
  const Vec2 spot = belowPivot(pivot(), 320);
  placeFish(blue, spot);
  placeFish(yellow, spot);
  // One of them was tapped before and its throw missed: it has its body
  // (whichever the tap below reaches gets a new one).
  for (FishSpBody* fish : {yellow, blue}) {
    eng::RefPtr<eng::PhysicsBody> body = eng::PhysicsBody::createEdgeBox({400, 30}, {}, 1.f);
    body->setCategoryBitmask(Fisher::kClawBitmask);
    body->setCollisionBitmask(Fisher::kClawBitmask);
    body->setContactTestBitmask(Fisher::kClawBitmask);
    fish->setPhysicsBody(body);
  }
  blue->setScale(yellow->getScaleX());
  game().tap(spot);
  ASSERT_TRUE(waitTableIdle());
  EXPECT_EQ(game().logs().count("Keo TRUNG: "), 1);
  EXPECT_EQ(ship()->getRemaining(), start - 1);
  EXPECT_EQ(static_cast<int>(ship()->getFishes().size()), start - 1);
  // The one left behind is still there to be caught.
  FishSpBody* left = fishOf("fish_blue") ? fishOf("fish_blue") : fishOf("fish_yellow");
  ASSERT_TRUE(left);
  game().tap(centreOf(left));
  ASSERT_TRUE(waitTableIdle());
  EXPECT_EQ(ship()->getRemaining(), start - 2);
  EXPECT_EQ(ship()->getCount("fish_yellow") + ship()->getCount("fish_blue"), 2);
}

// A fish tapped anywhere the child can reach is hooked by the first throw.
TEST_F(ShipCatchTest, AFishTappedAnywhereInReachIsHookedOnTheFirstThrow) {
  const float xs[] = {80, 300, 520, 760, 1000, 1250};
  const float ys[] = {100, 200, 330};
  for (float x : xs) {
    for (float y : ys) {
      openShip();
      FishSpBody* fish = fishOf("fish_green");
      ASSERT_TRUE(fish);
      placeFish(fish, {x, y});
      game().logs().clear();
      game().tap(centreOf(fish));
      ASSERT_TRUE(game().logs().contains("CLICK FisH BODY")) << x << "," << y;
      EXPECT_TRUE(stepUntil([this] { return fisher()->hasFish(); }, 4.f)) << "missed at " << x << "," << y;
      EXPECT_FALSE(game().logs().contains("Keo runRopePull")) << x << "," << y;
    }
  }
}

TEST(RopeAimTest, TheRopeEndReachesTheTargetAndATapOnThePivotIsNoNumberless) {
  const Vec2 pivot{300, 580};
  const Vec2 targets[] = {{300, 100}, {80, 560}, {1300, 40}, {310, 590}, {-50, 300}, {300, 900}};
  for (Vec2 target : targets) {
    const float rotation = ropeRotationTowards(pivot, target);
    const Vec2 end = ropeEnd(pivot, rotation, pivot.distance(target));
    EXPECT_NEAR(end.x, target.x, 0.01f) << target.x << "," << target.y;
    EXPECT_NEAR(end.y, target.y, 0.01f) << target.x << "," << target.y;
  }
  EXPECT_EQ(ropeRotationTowards(pivot, pivot), 0.f);
  EXPECT_NEAR(ropeRotationTowards(pivot, {300, 100}), 0.f, 1e-4f);  // straight down needs no turn
}

// Missed throws leave the mount as it was: it shows only while a fish hangs.
TEST_F(ShipCatchTest, MissedThrowsLeaveTheMountHidden) {
  openShip();
  FishSpBody* fish = fishOf("fish_pink");
  for (int throwNumber = 0; throwNumber < 3; ++throwNumber) {
    placeFish(fish, belowPivot(pivot(), 250));
    game().tap(centreOf(fish));
    fish->setPosition(fish->getParent()->convertToNodeSpace({1300, 60}));  // it slips away
    ASSERT_TRUE(waitRopeIdle());
    EXPECT_FALSE(fisher()->isMountShown()) << "after miss " << throwNumber;
    EXPECT_EQ(game().logs().count("Keo TRUNG"), 0);
  }
  // The fish stays stopped where it went and can be tapped again.
  placeFish(fish, belowPivot(pivot(), 250));
  game().tap(centreOf(fish));
  ASSERT_TRUE(stepUntil([this] { return fisher()->hasFish(); }, 3.f));
  EXPECT_TRUE(fisher()->isMountShown());
}

TEST_F(ShipCatchTest, AHookedFishSlowsTheReelByItsWeight) {
  openShip();
  for (const FishKind& kind : fishKinds()) {
    AudioManager::heighRopeTouch = 10000;  // the throw goes on until the test pulls
    fisher()->runRopeThrow();
    game().advance(0.2f);
    fisher()->addFish(kind.name);
    const int before = fisher()->getRopeLength();
    fisher()->runRopePull();
    ASSERT_TRUE(stepUntil([&] { return fisher()->getRopeLength() != before; }, 0.1f));
    EXPECT_EQ(before - fisher()->getRopeLength(), Fisher::kRopeStep - kind.weight) << kind.name;
    ASSERT_TRUE(waitRopeIdle());
    AudioManager::pullDone = false;
  }
  EXPECT_EQ(findFishKind("fish_pink")->weight, 7);  // reels in at 3 a tick
  EXPECT_EQ(findFishKind("fish_green")->weight, 2);  // at 8
}

