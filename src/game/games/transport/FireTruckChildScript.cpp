/*
 * Plays the fire-truck game by reading its state on each update and answering with a tap, a press
 * or a drag. The stages run in order: cannon, wait for the jet, grip, steering, lift. Only the tap
 * pause, the finger's position and the wiggle side are remembered, so the stage is worked out
 * afresh each time.
 */
#include "game/games/transport/FireTruckChildScript.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "game/games/transport/FireTruck.h"

std::unique_ptr<ChildScript> FireTruck::createChildScript() { return std::make_unique<FireTruckChildScript>(this); }

void FireTruckChildScript::update(float dt, ChildHands& hands) {
  if (!_game->isTouchOn() || _game->isGameWon()) {
    hands.releaseAll();
    return;
  }
  if (!_game->isCannonTapped()) {
    _pause -= dt;
    if (_pause > 0 || !_game->getCannon()) return;
    _pause = kPauseSeconds;
    hands.tap(ChildHands::centreOf(_game->getCannon()));
    return;
  }
  eng::Sprite* jet = _game->getWaterJet();
  if (jet->getNumberOfRunningActions() > 0) return;  // still rising
  const auto& fires = _game->getFires();
  auto burning = std::find_if(fires.begin(), fires.end(), [](const eng::Sprite* f) { return !FireTruck::isOut(f); });
  if (burning == fires.end()) {
    hands.release(kFinger);  // all out: the lift wins
    return;
  }
  if (!hands.isDown(kFinger)) {
    // Down on the jet's upper part, which is on the screen once it stands.
    const eng::Size& size = jet->getContentSize();
    _fingerAt = jet->convertToWorldSpace({size.width / 2, size.height - 80});
    hands.press(kFinger, _fingerAt);
    return;
  }
  steer(hands, *burning);
}

// The jet moves by the finger's delta, so the water's distance to the goal is also the finger's
// step. From 140 units away the step is scaled by 14 / 140, giving 14 units.
void FireTruckChildScript::steer(ChildHands& hands, const eng::Node* fire) {
  const eng::Vec2 water = ChildHands::centreOf(_game->getHitBox());
  const eng::Vec2 goal = ChildHands::centreOf(fire) + eng::Vec2(kWiggle * _wiggleSide, 0);
  _wiggleSide = -_wiggleSide;
  eng::Vec2 step = goal - water;
  const float length = step.length();
  if (length > kMaxStep) step = step * (kMaxStep / length);
  _fingerAt = _fingerAt + step;
  hands.moveTo(kFinger, _fingerAt);
}
