/*
 * Sets the given flip state rather than toggling it, reaching the interface by a run-time cast
 * from Node.
 */
#include "engine/action/FlipX.h"

#include "engine/action/Flippable.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void FlipX::update(float) {
  if (!_target) return;
  if (auto* flippable = dynamic_cast<Flippable*>(_target)) {
    flippable->setFlippedX(_flipped);
    return;
  }
  log("FlipX: node \"%s\" cannot be flipped (not a sprite)", _target->getName().c_str());
}

}  // namespace eng
