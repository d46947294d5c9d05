#include "game/games/construction/RoadRollerChildScript.h"

#include "game/games/construction/RoadRoller.h"

void RoadRollerChildScript::update(float dt, ChildHands& hands) {
  _wait -= dt;
  if (eng::Sprite* obstacle = _game.blockingObstacle()) {
    if (hands.isDown(kFinger)) hands.release(kFinger);
    if (_wait > 0) return;
    hands.tap(ChildHands::centreOf(obstacle));
    _wait = kTapSeconds;
    return;
  }
  if (_game.isRolling()) return;  // the finger stays on the button
  if (hands.isDown(kFinger)) {     // the lane is rolled, or the button let the finger go
    hands.release(kFinger);
    _wait = kPauseSeconds;
    return;
  }
  if (_wait > 0 || !_game.canDrive()) return;
  eng::ui::Button* button = _game.driveButton();
  if (button->getNumberOfRunningActions() > 0) return;  // still sliding in
  hands.press(kFinger, ChildHands::centreOf(button));
  _wait = kPauseSeconds;
}
