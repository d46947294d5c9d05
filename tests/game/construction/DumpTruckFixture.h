#pragma once
// The dump truck game on its packaged content, with helpers that play it
// as a child would, through touches at the nodes' places on screen.

#include "engine/scene/Director.h"
#include "game/games/construction/DumpTruck.h"
#include "game/support/GameFixture.h"

class DumpTruckFixture : public GameFixture {
 protected:
  void openDumpTruck() {
    game().runScene(DumpTruck::createScene());
    game().step();
    ASSERT_NE(dumpTruck(), nullptr);
  }

  DumpTruck* dumpTruck() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<DumpTruck*>(child.get())) return layer;
    return nullptr;
  }

  // Steps until `ready` holds (at most `seconds`).
  template <class Ready>
  bool waitUntil(Ready ready, float seconds = 30.f) {
    for (float t = 0; t < seconds && !ready(); t += game().frameTime()) game().step();
    return ready();
  }
  bool waitForTurn(int turn, float seconds = 30.f) {
    return waitUntil([&] { return dumpTruck() && dumpTruck()->turn() == turn; }, seconds);
  }

  static eng::Vec2 centre(const eng::Node* node) { return harness::Harness::centreOf(node); }

  void scoopThree() {
    for (int i = 0; i < DumpTruck::kScoops; ++i) {
      ASSERT_TRUE(waitUntil([&] { return dumpTruck()->scoop().acceptsTap(); }));
      game().tap(centre(dumpTruck()->scoop().touchArea()));
    }
  }
  // Scoops, presses the button once it answers, waits for the first stretch.
  void driveToTheFirstStretch() {
    scoopThree();
    ASSERT_TRUE(waitUntil([&] { return dumpTruck()->driveButtonAnswers(); }));
    game().tapNode(dumpTruck()->truckButton());
    ASSERT_TRUE(waitUntil([&] { return openObstacle() != nullptr; }));
  }
  eng::Node* openObstacle() {
    for (eng::Node* obstacle : dumpTruck()->obstacles())
      if (dumpTruck()->isOpen(obstacle)) return obstacle;
    return nullptr;
  }
  // The first obstacle and the first free spot of `stretch`.
  eng::Node* obstacleOf(int stretch) {
    for (eng::Node* obstacle : dumpTruck()->obstacles())
      if (obstacle->isVisible() && dumpTruck()->stretchOf(obstacle) == stretch) return obstacle;
    return nullptr;
  }
  eng::Node* freeSpotOf(int stretch) {
    for (eng::Node* spot : dumpTruck()->places())
      if (spot->getTag() == DumpTruck::kFreeSpotTag && dumpTruck()->stretchOf(spot) == stretch) return spot;
    return nullptr;
  }
  void dragOntoSpot(eng::Node* obstacle, eng::Node* spot) { game().dragNode(obstacle, centre(spot), 12); }
  void clearOpenStretch() {
    while (eng::Node* obstacle = openObstacle()) {
      eng::Node* spot = freeSpotOf(dumpTruck()->stretchOf(obstacle));
      ASSERT_NE(spot, nullptr);
      dragOntoSpot(obstacle, spot);
      game().advance(0.1f);
    }
  }
  void swipe() {
    const eng::Vec2 from = centre(dumpTruck()->truckButton());
    game().drag({from, from + eng::Vec2{0, 60}, from + eng::Vec2{0, 120}, from + eng::Vec2{0, 160}});
  }
};
