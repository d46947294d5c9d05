/*
 * Plays steps in order on one time line. The constructor gives each step its end time, and update
 * walks on from _current, starting, finishing and stopping steps until it meets one that is still
 * running. At most one step is started at a time, so stop() has only that one to end.
 */
#include "engine/action/Sequence.h"

#include "engine/core/Log.h"

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  owned.reserve(actions.size());
  for (FiniteTimeAction* action : actions) owned.emplace_back(action);
  return create(owned);
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> steps;
  steps.reserve(actions.size());
  for (const auto& action : actions) {
    if (!action) {
      log("Sequence: skipping a null step");
      continue;
    }
    steps.push_back(action);
  }
  return RefPtr<Sequence>(new Sequence(std::move(steps)));
}

// A step starts where the one before it ends: lengths 1, 0 and 2 give the ends 1, 1 and 3.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0.f) {
  double end = 0.0;
  _steps.reserve(actions.size());
  for (auto& action : actions) {
    end += action->getDuration();
    _steps.push_back({std::move(action), end});
  }
  setDuration(static_cast<float>(end));
}

Sequence* Sequence::cloneImpl() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  copies.reserve(_steps.size());
  for (const auto& step : _steps) copies.push_back(step.action->clone());
  return new Sequence(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStarted = false;
}

void Sequence::stop() {
  if (_currentStarted && _current < _steps.size()) _steps[_current].action->stop();
  _currentStarted = false;
  ActionInterval::stop();
}

// With those lengths, t = 0.5 is second 1.5: the first two steps finish in this call and the third
// gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  const bool atEnd = t >= 1.f;
  const double now = static_cast<double>(t) * _duration;
  while (_target && _current < _steps.size()) {
    FiniteTimeAction* action = _steps[_current].action;
    const double end = _steps[_current].end;
    const double start = _current > 0 ? _steps[_current - 1].end : 0.0;
    if (!_currentStarted) {
      if (!atEnd && now + kTimeTolerance < start) return;
      action->startWithTarget(_target);
      _currentStarted = true;
    }
    // At t = 1 the remaining steps all finish, even if rounding leaves now just short of an end.
    if (atEnd || now + kTimeTolerance >= end) {
      action->update(1.f);
      // The step may have stopped this sequence (a callback that stops the
      // node's actions, a node that removed itself): then nothing follows.
      if (!_target) return;
      action->stop();
      ++_current;
      _currentStarted = false;
      continue;
    }
    // Above zero here, since a step of no length finishes in the same pass that starts it.
    const double length = end - start;
    action->update(static_cast<float>((now - start) / length));
    return;
  }
}

}  // namespace eng
