/*
 * Builds the claw's fish from the kind table by name.
 */
#include "game/games/transport/Fish.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/games/transport/FishKinds.h"

eng::RefPtr<Fish> Fish::create(const std::string& name) {
  eng::RefPtr<Fish> fish(new Fish());
  fish->init(name);
  return fish;
}

void Fish::init(const std::string& name) {
  _kind = name;
  if (const FishKind* kind = findFishKind(name)) {
    setTexture(kind->image);
    _weight = kind->weight;
    _value = kind->value;
  } else {
    eng::log("Fish: no kind %s; the fish has no picture", name.c_str());
  }
  // Fisher::addFish replaces this random scale with AudioManager::fishScale, so it does not last
  // on a fish hung in the claw.
  setScale(eng::randomFloat(0.7f, 1.1f));
}
