/*
 * Makes at most one gesture per call in the truck game, chosen from the layer's phase and from
 * which goods are still visible. It keeps no state between calls, so the scene itself tells how
 * far the play has come.
 */
#include "game/games/construction/TruckScript.h"

#include "engine/scene/Scene.h"
#include "game/games/construction/Truck.h"

bool playTruck(eng::Scene* scene, ScriptedFinger& finger) {
  Truck* truck = nullptr;
  for (const auto& child : scene->getChildren())
    if ((truck = dynamic_cast<Truck*>(child.get()))) break;
  // False means that no direct child of the scene is a Truck; a phase with nothing to touch still
  // returns true.
  if (!truck) return false;

  switch (truck->phase()) {
    case Truck::Phase::Loading:
      for (eng::Sprite* good : truck->dragCopies()) {
        // placeOnBed() hides a copy once it is loaded, so the first visible one is next.
        if (!good->isVisible()) continue;
        for (eng::Sprite* target : truck->dropTargets())
          if (target->getName() == good->getName()) {
            finger.drag(worldCentreOf(good), worldCentreOf(target));
            return true;
          }
      }
      break;
    case Truck::Phase::Hint:
      if (eng::Node* button = truck->truckNode()->getChildByName("Button_2")) finger.tap(worldCentreOf(button));
      break;
    case Truck::Phase::Unloading:
      for (eng::Sprite* good : truck->bedOutlines()) {
        eng::Node* place = truck->stallPlace(good->getName());
        if (good->isVisible() && place) {
          finger.drag(worldCentreOf(good), worldCentreOf(place));
          return true;
        }
      }
      break;
    default:  // arriving, driving, celebrating: nothing to touch
      break;
  }
  return true;
}
