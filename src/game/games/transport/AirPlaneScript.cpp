#include <limits>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/TransportScripts.h"
#include "game/games/transport/ScriptedFinger.h"

namespace {

// Candies a child lets pass before tapping the end-of-flight button.
constexpr int kCandiesBeforeLanding = 3;
// How often the child looks at the plane during the flight.
constexpr float kFlightLook = 0.12f;

eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The height of the next candy still to eat ahead of the plane, in world
// space; the middle of the screen when there is none.
float nextCandyHeight(const AriPlane& game, const eng::Node* plane) {
  const float planeX = worldCentreOf(plane).x;
  float best = std::numeric_limits<float>::max();
  float height = eng::Director::getInstance()->getVisibleSize().height / 2;
  const auto& candies = game.getCandies();
  for (size_t i = 0; i < candies.size(); ++i) {
    const eng::Vec2 at = worldCentreOf(candies[i]);
    if (candies[i]->getTag() != static_cast<int>(i) || at.x < planeX) continue;
    if (at.x - planeX < best) {
      best = at.x - planeX;
      height = at.y;
    }
  }
  return height;
}

void fly(AriPlane& game, ScriptedFinger& finger) {
  finger.waitFor(kFlightLook);
  eng::Node* button = game.getChildByName("spriteEF");
  if (button && button->isVisible() && game.getCandyOutCount() >= kCandiesBeforeLanding) {
    finger.tap(worldCentreOf(button));
    return;
  }
  eng::Node* plane = game.getSmallPlane();
  if (!plane || worldCentreOf(plane).y > nextCandyHeight(game, plane) - 20) return;
  // Anywhere on the open sky lifts the plane: below the gauges, left of the button.
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  finger.tap({visible.width * 0.45f, visible.height * 0.45f});
}

}  // namespace

void lookAtAirPlane(AriPlane& game, ScriptedFinger& finger) {
  if (game.isGameWon()) return;
  if (game.isFlying()) {
    fly(game, finger);
    return;
  }
  if (!game.isTouchOn() || game.getRightCount() >= 3) return;
  eng::Node* airliner = game.getRoot()->getChildByName("AirPlane");
  eng::Node* door = airliner ? airliner->getChildByName("Door") : nullptr;
  if (!door) return;
  for (eng::Sprite* guest : game.getGuests()) {
    if (!guest->isVisible()) continue;
    finger.drag(worldCentreOf(guest), worldCentreOf(door));
    return;
  }
}

std::unique_ptr<ChildScript> AriPlane::createChildScript() {
  return std::make_unique<PacedChildScript>([this](ScriptedFinger& finger) { lookAtAirPlane(*this, finger); });
}
