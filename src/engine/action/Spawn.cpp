/*
 * Runs several actions side by side on one node. They all start together, and update turns the
 * shared time into each action's own progress. _finished has one flag per action, so an action
 * that is done is neither updated nor stopped a second time.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  owned.reserve(actions.size());
  for (FiniteTimeAction* action : actions) owned.emplace_back(action);
  return create(owned);
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> parts;
  parts.reserve(actions.size());
  for (const auto& action : actions) {
    if (!action) {
      log("Spawn: skipping a null action");
      continue;
    }
    parts.push_back(action);
  }
  return RefPtr<Spawn>(new Spawn(std::move(parts)));
}

// _finished takes its size from _actions, not from the parameter, which has been moved from by
// then. This needs _actions to be declared first. With no actions the length is 0.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0.f), _actions(std::move(actions)), _finished(_actions.size(), false) {
  float longest = 0.f;
  for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
  setDuration(longest);
}

Spawn* Spawn::cloneImpl() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  copies.reserve(_actions.size());
  for (const auto& action : _actions) copies.push_back(action->clone());
  return new Spawn(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(_finished.begin(), _finished.end(), false);
  for (auto& action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < _actions.size(); ++i)
    if (!_finished[i]) _actions[i]->stop();
  ActionInterval::stop();
}

// With lengths 1 and 4, t = 0.5 is second 2: the first action is finished, the second gets 2 / 4 =
// 0.5. The loop also tests _target, because an update may stop the whole group.
void Spawn::update(float t) {
  const double now = static_cast<double>(t) * _duration;
  for (size_t i = 0; i < _actions.size() && _target; ++i) {
    if (_finished[i]) continue;
    FiniteTimeAction* action = _actions[i];
    const double length = action->getDuration();
    if (t >= 1.f || now + kTimeTolerance >= length) {
      action->update(1.f);
      if (!_target) return;
      action->stop();
      _finished[i] = true;
    } else {
      action->update(static_cast<float>(now / length));
    }
  }
}

}  // namespace eng
