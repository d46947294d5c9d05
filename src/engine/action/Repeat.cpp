/*
 * Plays one inner action over and over by starting, updating and stopping it for each round.
 * Repeat finds the current round from its progress t, RepeatForever from the frame time it has
 * added up. Both check _target after finishing a round, because that round may have stopped the
 * repeat itself.
 */
#include "engine/action/Repeat.h"

#include "engine/action/DelayTime.h"
#include "engine/core/Log.h"

namespace eng {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
  // Without an action it repeats a pause of no length, so callers still
  // get an action that ends.
  RefPtr<FiniteTimeAction> inner = action;
  if (!inner) inner = DelayTime::create(0.f);
  if (!action) log("Repeat: no action to repeat");
  return RefPtr<Repeat>(new Repeat(inner, times));
}

Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), _action(action), _times(times) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _roundsDone = 0;
  if (_times > 0) _action->startWithTarget(target);
}

void Repeat::stop() {
  // After the last round the inner action has already been stopped, and with zero times it was
  // never started.
  if (_roundsDone < _times) _action->stop();
  ActionInterval::stop();
}

// With 3 rounds of 2 seconds, t = 0.75 is second 4.5: two rounds are finished, and the third gets
// (4.5 - 4) / 2 = 0.25.
void Repeat::update(float t) {
  const bool atEnd = t >= 1.f;
  const double round = _action->getDuration();
  const double now = static_cast<double>(t) * _duration;
  while (_target && _roundsDone < _times) {
    const double end = static_cast<double>(_roundsDone + 1) * round;
    if (atEnd || now + kTimeTolerance >= end) {
      _action->update(1.f);
      if (!_target) return;
      _action->stop();
      ++_roundsDone;
      if (_roundsDone < _times) _action->startWithTarget(_target);
      continue;
    }
    // A round of no length ends in the branch above, so this never divides by zero.
    _action->update(static_cast<float>((now - static_cast<double>(_roundsDone) * round) / round));
    return;
  }
}

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
  RefPtr<FiniteTimeAction> inner = action;
  if (!inner) inner = DelayTime::create(0.f);
  if (!action) log("RepeatForever: no action to repeat");
  return RefPtr<RepeatForever>(new RepeatForever(inner));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _elapsed = 0.0;
  _roundsDone = 0;
  _action->startWithTarget(target);
}

void RepeatForever::stop() {
  _action->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!_target) return;
  const double round = _action->getDuration();
  if (round <= 0.0) {
    // An instant round runs once per frame, never in an endless loop.
    _action->update(1.f);
    if (!_target) return;
    _action->stop();
    _action->startWithTarget(_target);
    return;
  }
  _elapsed += dt;
  // Round ends come from the count, so rounding does not build up. With rounds of 0.5 and 1.1
  // seconds elapsed, two rounds are over and the third gets 0.2.
  while (_elapsed + ActionInterval::kTimeTolerance >= static_cast<double>(_roundsDone + 1) * round) {
    _action->update(1.f);
    if (!_target) return;
    _action->stop();
    ++_roundsDone;
    _action->startWithTarget(_target);
  }
  _action->update(static_cast<float>((_elapsed - static_cast<double>(_roundsDone) * round) / round));
}

}  // namespace eng
