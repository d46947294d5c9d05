#pragma once
// The fishing game on the packaged content: opens the ship scene, finds
// its fish by kind, places them where a test wants them and taps them as
// a child would.

#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FishSpBody.h"
#include "game/games/transport/Fisher.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/ShipScript.h"
#include "game/support/GameFixture.h"

class ShipFixture : public GameFixture {
 protected:
  void openShip() {
    AudioManager::strVehicleChoose = "Ship";
    eng::RefPtr<eng::Scene> scene = Ship::createScene();
    ASSERT_TRUE(scene);
    game().runScene(scene);
    game().step();
    ASSERT_TRUE(ship());
  }

  Ship* ship() { return ShipScript::shipOf(game().runningScene()); }
  Fisher* fisher() { return ship()->getFisher(); }

  // The first swimming fish of `kind` (every round has one of each).
  FishSpBody* fishOf(const std::string& kind) {
    for (const auto& fish : ship()->getFishes())
      if (fish->getName() == kind) return fish.get();
    return nullptr;
  }

  // Stops the fish and puts its centre at `world`.
  static void placeFish(FishSpBody* fish, eng::Vec2 world) {
    fish->stopAllActions();
    fish->setPosition(fish->getParent()->convertToNodeSpace(world));
  }

  static eng::Vec2 centreOf(const eng::Node* node) { return harness::Harness::centreOf(node); }
  eng::Vec2 pivot() { return fisher()->pivotIn(game().runningScene()); }

  // Steps until `done` holds, at most `seconds`; whether it held.
  template <class Done>
  bool stepUntil(Done done, float seconds = 10.f) {
    for (float t = 0; t < seconds; t += game().frameTime()) {
      if (done()) return true;
      game().step();
    }
    return done();
  }
  bool waitRopeIdle() { return stepUntil([this] { return !fisher()->isRopeChanging(); }); }
  bool waitTableIdle() {
    return stepUntil([this] { return !fisher()->isRopeChanging() && ship()->getJumpsInFlight() == 0 && !AudioManager::pullDone; });
  }
  size_t listenerCount() { return eng::Director::getInstance()->getEventDispatcher()->getListenerCount(); }
};
