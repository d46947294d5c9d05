/*
 * Plays the bus game by itself: each look drags the first visible passenger to the crossing, or to
 * the school once three are aboard.
 */
#include "engine/render/Sprite.h"
#include "game/games/transport/Bus.h"
#include "game/games/transport/TransportScripts.h"
#include "game/games/transport/ScriptedFinger.h"

namespace {

eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

void lookAtBus(Bus& bus, ScriptedFinger& finger) {
  if (!bus.isTouchOn() || bus.isGameWon()) return;
  const bool toSchool = bus.getRightCount() >= 3;
  // From the third boarding until newTouchEvent there is nothing to drag, so the look does
  // nothing.
  if (toSchool && !bus.isSchoolOpen()) return;
  eng::Node* target = bus.getRoot()->getChildByName(toSchool ? "node3" : "Bus");
  if (target) target = target->getChildByName(toSchool ? "schools_4" : "zebra_41");
  if (!target) return;
  for (eng::Sprite* guest : bus.getGuests()) {
    if (!guest->isVisible()) continue;
    finger.drag(worldCentreOf(guest), worldCentreOf(target));
    // One drag for each look; the next passenger waits for the next one.
    return;
  }
}

std::unique_ptr<ChildScript> Bus::createChildScript() {
  return std::make_unique<PacedChildScript>([this](ScriptedFinger& finger) { lookAtBus(*this, finger); });
}
