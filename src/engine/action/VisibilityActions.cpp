/*
 * Sets the node's visible flag in a single update, ignoring the progress value and doing nothing
 * without a target.
 */
#include "engine/action/VisibilityActions.h"

#include "engine/scene/Node.h"

namespace eng {

void Show::update(float) {
  if (_target) _target->setVisible(true);
}

void Hide::update(float) {
  if (_target) _target->setVisible(false);
}

void ToggleVisibility::update(float) {
  if (_target) _target->setVisible(!_target->isVisible());
}

}  // namespace eng
