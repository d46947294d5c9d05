#pragma once
// The truck game on its packaged content, with helpers that play it as a
// child would, through touches at the nodes' places on screen.

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/games/construction/Truck.h"
#include "game/support/GameFixture.h"

class TruckFixture : public GameFixture {
 protected:
  void openTruck() {
    game().runScene(Truck::createScene());
    game().step();
    ASSERT_NE(truck(), nullptr);
  }

  Truck* truck() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<Truck*>(child.get())) return layer;
    return nullptr;
  }

  // Steps until the game is in `phase` (at most `seconds`).
  bool waitFor(Truck::Phase phase, float seconds = 20.f) {
    for (float t = 0; t < seconds; t += game().frameTime()) {
      if (truck() && truck()->phase() == phase) return true;
      game().step();
    }
    return truck() && truck()->phase() == phase;
  }

  static eng::Vec2 centre(const eng::Node* node) { return harness::Harness::centreOf(node); }

  eng::Sprite* copyNamed(const std::string& name) {
    for (eng::Sprite* copy : truck()->dragCopies())
      if (copy->getName() == name) return copy;
    return nullptr;
  }
  eng::Sprite* targetNamed(const std::string& name) {
    for (eng::Sprite* target : truck()->dropTargets())
      if (target->getName() == name) return target;
    return nullptr;
  }
  eng::Sprite* bedGood(const std::string& name) {
    return dynamic_cast<eng::Sprite*>(truck()->truckNode()->getChildByName(name));
  }

  void loadAll() {
    for (const char* name : Truck::kGoodNames) game().dragNode(copyNamed(name), centre(targetNamed(name)));
  }
  // Loads the three goods and presses the drive button once it answers.
  void loadAndDrive() {
    ASSERT_TRUE(waitFor(Truck::Phase::Loading));
    loadAll();
    ASSERT_TRUE(waitFor(Truck::Phase::Hint));
    game().advance(0.3f);
    pressDrive();
  }
  void pressDrive() { game().tapNode(truck()->truckNode()->getChildByName("Button_2")); }
  void unload(const std::string& name) {
    game().dragNode(bedGood(name), centre(truck()->stallPlace(name)), 20);
  }
};
