#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/games/transport/Bus.h"
#include "game/games/transport/TransportScripts.h"
#include "game/puzzle/ScriptedFinger.h"
#include "game/puzzle/ScriptedGames.h"

namespace {

eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

bool playBusScript(eng::Scene* scene, ScriptedFinger& finger) {
  Bus* bus = findGameLayer<Bus>(scene);
  if (!bus) return false;
  if (!bus->isTouchOn() || bus->isGameWon()) return true;
  const bool toSchool = bus->getRightCount() >= 3;
  if (toSchool && !bus->isSchoolOpen()) return true;
  eng::Node* target = bus->getRoot()->getChildByName(toSchool ? "node3" : "Bus");
  if (target) target = target->getChildByName(toSchool ? "schools_4" : "zebra_41");
  if (!target) return true;
  for (eng::Sprite* guest : bus->getGuests()) {
    if (!guest->isVisible()) continue;
    finger.drag(worldCentreOf(guest), worldCentreOf(target));
    return true;
  }
  return true;
}
