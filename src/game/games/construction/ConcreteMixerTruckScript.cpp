#include "game/games/construction/ConcreteMixerTruckScript.h"

#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/games/transport/ScriptedFinger.h"

std::unique_ptr<ChildScript> makeConcreteMixerTruckScript(ConcreteMixerTruck& game) {
  // The layer owns the running scene the script plays in and outlives it.
  return std::make_unique<PacedChildScript>([&game](ScriptedFinger& finger) {
    if (!game.isWaitingForIngredient()) return;
    eng::ui::Button* button = game.buttonOnPage(game.shownPage(), game.wantedColor());
    if (!button) return;
    finger.drag(ChildHands::centreOf(button), ChildHands::centreOf(game.drum()));
  });
}
