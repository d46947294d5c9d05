// How the scripted child plays a stage of the ambulance game: the panda
// onto the stretcher, a press of the door button, the stretcher into the
// ambulance; after the drive another press, and the stretcher, once out,
// to the hospital's door. Every look starts at most one gesture.

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/games/transport/Ambulance.h"
#include "game/games/transport/ScriptedFinger.h"

namespace {

void lookAtAmbulance(Ambulance& game, ScriptedFinger& finger) {
  if (!game.isTouchOpen() || game.isGameWon()) return;
  if (!game.isPandaDone()) {
    finger.drag(ChildHands::centreOf(game.getPanda()), ChildHands::centreOf(game.getPatient()));
    return;
  }
  eng::Sprite* ambulance = game.getAmbulance();
  const bool atHospital = game.getDriveState() == 2;
  if (game.isDoorOpen()) {
    if (!game.isPatientListening() || game.getPatient()->getNumberOfRunningActions() > 0) return;
    const eng::Node* goal = atHospital ? game.getHospitalDoor() : static_cast<const eng::Node*>(ambulance);
    finger.drag(ChildHands::centreOf(game.getPatient()), ChildHands::centreOf(goal));
    return;
  }
  // The button answers once the ambulance stands (it is off during the drive).
  if (game.getButton()->isEnabled() && ambulance->getNumberOfRunningActions() == 0)
    finger.tap(ChildHands::centreOf(game.getButton()));
}

}  // namespace

std::unique_ptr<ChildScript> Ambulance::createChildScript() {
  return std::make_unique<PacedChildScript>([this](ScriptedFinger& finger) { lookAtAmbulance(*this, finger); });
}
