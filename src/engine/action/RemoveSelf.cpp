/*
 * Detaches the node from its parent when the action updates.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

void RemoveSelf::update(float) {
  if (_target) _target->removeFromParent(_cleanup);
}

}  // namespace eng
