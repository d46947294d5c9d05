/*
 * Plays the truck game frame by frame: each update either moves the drag under way a step further
 * or, after a pause, picks the next gesture from the layer's phase. A drag starts with the press
 * in startDrag() and ends with the release in update(), and no new gesture is chosen while it
 * lasts.
 */
#include "game/games/construction/TruckChildScript.h"

#include <algorithm>

#include "game/games/construction/Truck.h"

namespace {
constexpr int kFinger = 0;
}

void TruckChildScript::startDrag(ChildHands& hands, eng::Vec2 from, eng::Vec2 to) {
  _from = from;
  _to = to;
  _dragTime = 0.f;
  _dragging = true;
  hands.press(kFinger, from);
}

void TruckChildScript::update(float dt, ChildHands& hands) {
  if (_dragging) {
    _dragTime += dt;
    const float t = std::min(1.f, _dragTime / kDragSeconds);
    // After 0.3 s of a 0.6 s drag t is 0.5, half-way; the clamp keeps a long last frame from
    // overshooting the goal.
    hands.moveTo(kFinger, _from + (_to - _from) * t);
    if (t >= 1.f) {
      hands.release(kFinger);
      _dragging = false;
      _wait = kPauseSeconds;
    }
    return;
  }
  _wait -= dt;
  if (_wait > 0) return;
  // Set again even if no gesture follows, so a phase with nothing to touch is looked at again
  // every 0.4 s.
  _wait = kPauseSeconds;

  switch (_truck.phase()) {
    case Truck::Phase::Loading:
      for (eng::Sprite* good : _truck.dragCopies()) {
        if (!good->isVisible()) continue;
        for (eng::Sprite* target : _truck.dropTargets())
          if (target->getName() == good->getName()) {
            startDrag(hands, ChildHands::centreOf(good), ChildHands::centreOf(target));
            return;
          }
      }
      break;
    case Truck::Phase::Hint:
      if (eng::Node* button = _truck.truckNode()->getChildByName("Button_2")) hands.tap(ChildHands::centreOf(button));
      break;
    case Truck::Phase::Unloading:
      for (eng::Sprite* good : _truck.bedOutlines()) {
        eng::Node* place = _truck.stallPlace(good->getName());
        if (good->isVisible() && place) {
          startDrag(hands, ChildHands::centreOf(good), ChildHands::centreOf(place));
          return;
        }
      }
      break;
    default:  // arriving, driving, celebrating: nothing to touch
      break;
  }
}
