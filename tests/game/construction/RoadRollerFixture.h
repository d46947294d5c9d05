#pragma once
// The road-roller game on its packaged content, with helpers that play it
// as a child would, through touches at the nodes' places on screen.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/games/construction/RoadRoller.h"
#include "game/support/GameFixture.h"

class RoadRollerFixture : public GameFixture {
 protected:
  static constexpr int kDriveFinger = 7;

  void openRoadRoller() {
    game().runScene(RoadRoller::createScene());
    game().step();
    ASSERT_NE(roller(), nullptr);
  }

  RoadRoller* roller() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<RoadRoller*>(child.get())) return layer;
    return nullptr;
  }

  // Steps until `done` holds (at most `seconds`).
  template <class Done>
  bool waitUntil(Done done, float seconds = 30.f) {
    for (float t = 0; t < seconds && !done(); t += game().frameTime()) game().step();
    return done();
  }
  // Steps until a lane can be rolled at step `turn` and the drive button
  // stands still.
  bool waitForRoll(int turn) {
    return waitUntil([&] {
      return roller()->turn() == turn && roller()->canDrive() &&
             roller()->driveButton()->getNumberOfRunningActions() == 0;
    });
  }

  eng::Vec2 driveButtonCentre() { return harness::Harness::centreOf(roller()->driveButton()); }
  void holdDrive() { game().touchDown(driveButtonCentre(), kDriveFinger); }
  void releaseDrive() { game().touchUp(driveButtonCentre(), kDriveFinger); }

  // The obstacle dropped on a lane's poured bar in this layer.
  eng::Sprite* obstacleOfLane(int lane) {
    for (eng::Sprite* item : roller()->obstacles())
      if (item->getParent() == roller()->pouredBar(lane)) return item;
    return nullptr;
  }
  void tapObstacle(eng::Sprite* item, int times) {
    for (int i = 0; i < times; ++i) {
      game().tapNode(item, 3);
      game().step();
    }
  }

  // Holds the drive button until the roller stops at an obstacle or the
  // lane is rolled; false when neither came in time.
  bool holdUntilStopped() {
    holdDrive();
    const bool stopped = waitUntil([&] { return !roller()->isRolling(); });
    releaseDrive();
    return stopped;
  }
  // Rolls the open lane to its end, breaking the obstacle in the way.
  void rollLane() {
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(waitUntil([&] { return roller()->canDrive(); }, 5.f));
      ASSERT_TRUE(holdUntilStopped());
      if (eng::Sprite* blocking = roller()->blockingObstacle())
        tapObstacle(blocking, RoadRoller::kTapsToBreak);
      else
        return;
    }
    FAIL() << "the lane was not rolled";
  }
};
