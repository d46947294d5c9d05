/*
 * Plays the fishing game on its own: every frame it checks whether a tap is due and, if so, taps
 * the centre of one fish through the hands it is given. update keeps the timing and waits on the
 * game's state, while fishToTap picks the fish by comparing the boxes from worldBoxOf with the
 * visible area. The script only reads the game and acts on it through that tap.
 */
#include "game/games/transport/ShipScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/TouchRules.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Ship.h"

namespace {
// Wrists rest on the bottom of the screen; nothing is tapped there.

eng::Rect worldBoxOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace({0, 0});
  const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  // A mirrored node swaps its two corners; min and abs keep the box's width and height from going
  // negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
}  // namespace

Ship* ShipScript::shipOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* ship = dynamic_cast<Ship*>(child.get())) return ship;
  return nullptr;
}

FishSpBody* ShipScript::fishToTap(const Ship& ship) {
  eng::Director* director = eng::Director::getInstance();
  const eng::Vec2 origin = director->getVisibleOrigin();
  const eng::Size visible = director->getVisibleSize();
  const eng::Vec2 pivot = ship.getFisher()->pivotIn(ship.getSceneRoot()->getParent());
  FishSpBody* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& fish : ship.getFishes()) {
    const eng::Rect box = worldBoxOf(fish.get());
    const bool onScreen = box.getMinX() >= origin.x && box.getMaxX() <= origin.x + visible.width &&
                          box.getMinY() >= origin.y + kWristBand && box.getMaxY() <= origin.y + visible.height;
    if (!onScreen) continue;
    const float distance = pivot.distance({box.getMidX(), box.getMidY()});
    if (distance < bestDistance) {
      bestDistance = distance;
      best = fish.get();
    }
  }
  return best;
}

void ShipScript::update(float dt, ChildHands& hands) {
  if (_ship->isWon()) return;
  // The pause also runs down while the rope is busy, so after a long catch the next tap comes on
  // the first idle frame. pullDone bridges the gap between the reel's end and the jump's start.
  _wait -= dt;
  if (_wait > 0) return;
  // Waits for the throw, the reel and the jump to the table.
  if (_ship->getFisher()->isRopeChanging() || _ship->getJumpsInFlight() > 0 || AudioManager::pullDone) return;
  FishSpBody* fish = fishToTap(*_ship);
  if (!fish) return;  // none on screen yet
  hands.tap(ChildHands::centreOf(fish));
  _wait = kPauseSeconds;
}
