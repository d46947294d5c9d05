// The scripted child in the second crane game: taps SOS once it blinks,
// presses the joystick whenever the hook rests, and drags each load on the
// ground back onto an empty place of the truck.

#include "game/games/construction/MiniCrane2.h"
#include "game/games/transport/ScriptedFinger.h"

namespace {

void lookAtMiniCrane2(const MiniCrane2& game, ScriptedFinger& finger) {
  if (game.isWon()) return;
  eng::ui::Button* sos = game.sosButton();
  if (game.stage() == 0) {
    if (sos->isVisible() && sos->getOpacity() == 255 && sos->isEnabled()) finger.tap(ChildHands::centreOf(sos));
    return;
  }
  if (game.isDragPhase()) {
    for (eng::Sprite* load : game.placedLoads()) {
      if (!load->isVisible()) continue;
      for (eng::Node* place : game.truckLoads())
        if (place->getTag() == 0) {
          finger.drag(ChildHands::centreOf(load), ChildHands::centreOf(place));
          return;
        }
    }
    return;
  }
  eng::ui::Joystick* stick = game.joystick();
  if (stick->isVisible() && stick->isEnabled() && stick->getOpacity() == 255 && !game.isHookMoving() && !game.isBusy())
    finger.tap(ChildHands::centreOf(stick));
}

}  // namespace

std::unique_ptr<ChildScript> MiniCrane2::createChildScript() {
  return std::make_unique<PacedChildScript>([this](ScriptedFinger& finger) { lookAtMiniCrane2(*this, finger); });
}
