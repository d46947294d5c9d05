/*
 * Picks the scripted child's next gesture from the game's present state, at most one tap or drag
 * for each call of look. The stages are tested in the order of play, and update passes time and
 * hands to a PacedChildScript that was given look as its callback.
 */
#include "game/games/construction/DumpTruckChildScript.h"

#include "game/games/construction/DumpTruck.h"
#include "game/games/transport/ScriptedFinger.h"

namespace {

void look(DumpTruck& game, ScriptedFinger& finger) {
  if (game.gameWon()) return;
  if (game.turn() == DumpTruck::Scooping) {
    if (game.scoop().acceptsTap()) finger.tap(ChildHands::centreOf(game.scoop().touchArea()));
    return;
  }
  if (!game.buttonPressed()) {
    if (game.driveButtonAnswers()) finger.tap(ChildHands::centreOf(game.truckButton()));
    return;
  }
  if (game.swipeAwaited()) {
    const eng::Vec2 from = ChildHands::centreOf(game.truckButton());
    finger.drag(from, from + eng::Vec2(0, DumpTruckChildScript::kSwipeUp));
    return;
  }
  // While the truck drives no stretch is open, so the loop finds nothing and no gesture is made.
  for (eng::Node* obstacle : game.obstacles()) {
    if (!game.isOpen(obstacle)) continue;
    for (eng::Node* spot : game.places()) {
      if (spot->getTag() == DumpTruck::kFreeSpotTag && game.stretchOf(spot) == game.stretchOf(obstacle)) {
        finger.drag(ChildHands::centreOf(obstacle), ChildHands::centreOf(spot));
        return;
      }
    }
  }
}

}  // namespace

// The callback keeps a reference to the game, so the game must outlive this script.
DumpTruckChildScript::DumpTruckChildScript(DumpTruck& game)
    : _paced(std::make_unique<PacedChildScript>([&game](ScriptedFinger& finger) { look(game, finger); })) {}

DumpTruckChildScript::~DumpTruckChildScript() = default;

void DumpTruckChildScript::update(float dt, ChildHands& hands) { _paced->update(dt, hands); }
