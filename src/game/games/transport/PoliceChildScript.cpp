/*
 * Plays the police chase by reading the game's state afresh in each update, keeping no plan of its
 * own beyond a pause and a drag in progress. The fox area's name, the arrival and door flags and
 * the escort together decide the next tap, rub or drag. A drag lasts over many updates and is
 * served before the pause, so nothing else starts until the finger is up.
 */
#include "game/games/transport/PoliceChildScript.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "game/games/transport/Police.h"

namespace {

eng::Vec2 worldPointOf(const eng::Node* node, eng::Vec2 local) { return node->convertToWorldSpace(local); }

}  // namespace

std::unique_ptr<ChildScript> Police::createChildScript() { return std::make_unique<PoliceChildScript>(this); }

void PoliceChildScript::update(float dt, ChildHands& hands) {
  if (!_game->isTouchOn() || _game->isGameWon()) {
    hands.releaseAll();
    _dragging = false;
    return;
  }
  eng::Sprite* fox = _game->getArea(Police::kFoxArea);
  eng::Sprite* car = _game->getArea(Police::kRearDoor);
  if (_dragging) {
    // The target is worked out again on each step, since car and station may scroll. If neither
    // drag applies any more, the finger goes back to its start and still lifts on time.
    if (fox->isVisible() && fox->getName() == "Fox_turn2" && !_game->isTurn3())
      drag(hands, _from, ChildHands::centreOf(car), dt);
    else if (_game->getEscort())
      drag(hands, _from, ChildHands::centreOf(_game->getRoot()->getChildByName("police_14")), dt);
    else
      drag(hands, _from, _from, dt);
    return;
  }
  _pause -= dt;
  if (_pause > 0) return;
  _pause = kPauseSeconds;
  if (fox->getName() == "Fox") {
    hands.tap(ChildHands::centreOf(fox));
    return;
  }
  if (_game->isCarArrived()) {
    if (!_game->isRearDoorOpen()) {
      rub(hands, car, dt);
    } else {
      // Kept in _from because the later steps of this drag must start from the same point, though
      // the fox itself moves with the finger.
      _from = ChildHands::centreOf(fox);
      drag(hands, _from, ChildHands::centreOf(car), dt);
    }
    return;
  }
  if (fox->getName() == "Fox_turn3" && _game->getCarTapped() == 0) {
    if (eng::Node* button = _game->getCarButton()) hands.tap(ChildHands::centreOf(button));
    return;
  }
  if (!_game->isTurn3()) return;  // driving to the station
  if (eng::Sprite* escort = _game->getEscort()) {
    // finalDrop parks a delivered escort at minus one screen width, so a negative x means there is
    // nothing left to drag.
    if (escort->getPositionX() < 0) return;  // already in
    _from = ChildHands::centreOf(escort);
    drag(hands, _from, ChildHands::centreOf(_game->getRoot()->getChildByName("police_14")), dt);
    return;
  }
  if (!_game->isRearDoorOpen()) rub(hands, car, dt);
  else if (!_game->isFrontDoorOpen()) rub(hands, _game->getArea(Police::kFrontDoor), dt);
}

void PoliceChildScript::rub(ChildHands& hands, const eng::Node* area, float) {
  // Away from where the two door areas overlap: the rear door's left part,
  // the front door's right part.
  const eng::Size& size = area->getContentSize();
  const bool rear = area == _game->getArea(Police::kRearDoor);
  // With an area 200 wide, the rear door is rubbed at 50 and the front door at 150.
  const eng::Vec2 at = worldPointOf(area, {rear ? size.width * 0.25f : size.width * 0.75f, size.height / 2});
  hands.press(kFinger, at);
  // The whole rub happens within one update: 12 to the right, then 24 back to the left.
  hands.moveTo(kFinger, at + eng::Vec2(12, 0));
  hands.moveTo(kFinger, at - eng::Vec2(12, 0));
  hands.release(kFinger);
}

bool PoliceChildScript::drag(ChildHands& hands, eng::Vec2 from, eng::Vec2 to, float dt) {
  // The first call only presses. Later calls place the finger by elapsed time, so 0.2 s of 0.8 s
  // is a quarter of the way.
  if (!_dragging) {
    _dragging = true;
    _time = 0.f;
    hands.press(kFinger, from);
    return false;
  }
  _time += dt;
  const float t = std::min(1.f, _time / kDragSeconds);
  hands.moveTo(kFinger, from + (to - from) * t);
  if (t < 1.f) return false;
  hands.release(kFinger);
  _dragging = false;
  return true;
}
