/*
 * Turns the race's current state into finger presses, once per update. Each call works out the
 * stopping place, compares the vehicle's speed with the highest speed that can still be braked off
 * in the distance left, and holds or releases the pedals to match. The script itself carries only
 * the time without headway from call to call, and that leads to a jump tap.
 */
#include "game/drive/RaceChildScript.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/drive/RaceScene.h"

namespace {

constexpr float kHeadwaySpeed = 40.f;  // slower than this counts as standing

}  // namespace

float RaceChildScript::stopX() const {
  eng::Node* world = _race->getWorldLayer();
  eng::Node* line = world->getChildByName("chekcLight");
  eng::Node* fox = world->getChildByName("police");
  if (!line || !fox) return RaceScene::kFlagX;
  // Half the body's width turns the fox's left edge into a place for the vehicle's centre: edge
  // 1000 and width 200 give 900.
  const float bodyHalfWidth = _race->getTheBody()->getBoundingBox().size.width / 2;
  const float caughtX = fox->getBoundingBox().getMinX() - bodyHalfWidth;
  return (line->getPositionX() + caughtX) / 2;
}

void RaceChildScript::hold(ChildHands& hands, bool gas, bool brake) {
  if (gas) hands.press(kGasFinger, ChildHands::centreOf(_race->getGasButton()));
  else hands.release(kGasFinger);
  if (brake) hands.press(kBrakeFinger, ChildHands::centreOf(_race->getBrakeButton()));
  else hands.release(kBrakeFinger);
}

void RaceChildScript::update(float dt, ChildHands& hands) {
  eng::Sprite* body = _race->getTheBody();
  if (_race->isEnded() || !body || !body->getPhysicsBody() || !_race->getGasButton()) {
    hands.releaseAll();
    return;
  }
  const float x = _race->vehicleX();
  const float speed = body->getPhysicsBody()->getVelocity().x;
  bool gas = true;
  bool brake = false;
  if (!_race->isGreenLight() && x < stopX() + 200.f) {
    // Arrive at the stopping place no faster than braking can undo.
    const float distance = stopX() - x;
    // The speed that constant braking takes to zero over the distance: with 300 units left, sqrt(2
    // * 600 * 300) allows 600.
    const float wanted = distance > 0.f ? std::sqrt(2.f * kPlannedBraking * distance) : 0.f;
    gas = speed < wanted && distance > 0.f;
    // Between the wanted speed and 40 above it the child holds neither pedal and just rolls.
    brake = speed > wanted + kHeadwaySpeed || (distance <= 0.f && speed > kHeadwaySpeed);
    if (speed < 0.f) brake = false;  // braking on would drive it backwards
    if (!gas && !brake) _stuckTime = 0.f;
  }
  hold(hands, gas, brake);

  // Pressing on without headway: something is in the way; jump it.
  _stuckTime = gas && speed < kHeadwaySpeed ? _stuckTime + dt : 0.f;
  if (_stuckTime > kStuckSeconds) {
    _stuckTime = 0.f;
    hands.tap(ChildHands::centreOf(_race->getJumpArea()));
  }
}
