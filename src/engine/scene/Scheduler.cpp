#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// Frame times arrive as floats; a tick due within a microsecond of the
// frame's end belongs to that frame, so 0.01 s ticks under 0.02 s frames
// fire exactly twice per frame instead of drifting by one.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetRecord& Scheduler::recordFor(void* target, bool paused) {
  auto [it, inserted] = _targets.try_emplace(target);
  if (inserted) it->second.paused = paused;
  return it->second;
}

void Scheduler::dropRecordIfEmpty(void* target) {
  auto it = _targets.find(target);
  if (it != _targets.end() && !it->second.update && it->second.timers.empty()) _targets.erase(it);
}

// --- per-frame updates

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback update) {
  assert(target && "scheduleUpdate needs a target");
  assert(update && "scheduleUpdate needs a callback");
  if (!target || !update) return;
  TargetRecord& record = recordFor(target, paused);
  if (record.update) removeUpdate(record.update);
  auto entry = std::make_shared<UpdateEntry>();
  entry->target = target;
  entry->priority = priority;
  entry->sequence = _nextSequence++;
  // Added between frames: runs in the coming frame. Added while a frame
  // runs: from the next one.
  entry->firstFrame = _frame + 1;
  entry->callback = std::move(update);
  entry->paused = record.paused;
  record.update = entry;
  auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry,
                              [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                                return a->priority < b->priority;
                              });
  if (_updating) {
    // Inserting would shift the entries being walked; append and re-sort
    // once the frame is done.
    _updates.push_back(entry);
    _needsPurge = true;
  } else {
    _updates.insert(pos, entry);
  }
}

void Scheduler::removeUpdate(const std::shared_ptr<UpdateEntry>& entry) {
  entry->removed = true;
  entry->callback = nullptr;  // drop captures now; the entry itself goes later
  if (_updating) {
    _needsPurge = true;
  } else {
    _updates.erase(std::remove(_updates.begin(), _updates.end(), entry), _updates.end());
  }
}

void Scheduler::unscheduleUpdate(void* target) {
  auto it = _targets.find(target);
  if (it == _targets.end() || !it->second.update) return;
  auto entry = std::move(it->second.update);
  it->second.update.reset();
  removeUpdate(entry);
  dropRecordIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  auto it = _targets.find(target);
  return it != _targets.end() && it->second.update;
}

// --- keyed schedules

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  assert(target && "schedule needs a target");
  assert(callback && "schedule needs a callback");
  if (!target || !callback) return;
  TargetRecord& record = recordFor(target, paused);
  for (auto& old : record.timers) {
    if (old->key == key) {
      removeTimer(old);
      break;
    }
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = interval > 0.f ? interval : 0.0;
  timer->delay = delay > 0.f ? delay : 0.0;
  timer->repeat = repeat;
  // The clock starts at the end of the frame that adds it: while a frame
  // runs that is this one, between frames the coming one.
  timer->firstFrame = _updating ? _frame + 1 : _frame + 2;
  timer->paused = record.paused;
  // removeTimer above may have dropped the record; take it again.
  recordFor(target, paused).timers.push_back(timer);
  _timers.push_back(std::move(timer));
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
  if (timer->removed) return;
  timer->removed = true;
  auto it = _targets.find(timer->target);
  if (it != _targets.end()) {
    auto& list = it->second.timers;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
  }
  if (_updating) {
    _needsPurge = true;  // the callback may be running: keep it alive until the frame ends
  } else {
    timer->callback = nullptr;
    _timers.erase(std::remove(_timers.begin(), _timers.end(), timer), _timers.end());
  }
}

void Scheduler::unschedule(const std::string& key, void* target) {
  auto it = _targets.find(target);
  if (it == _targets.end()) return;
  for (auto& timer : it->second.timers) {
    if (timer->key == key) {
      auto keep = timer;
      removeTimer(keep);
      break;
    }
  }
  dropRecordIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto it = _targets.find(target);
  if (it == _targets.end()) return false;
  for (const auto& timer : it->second.timers)
    if (timer->key == key) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
  auto it = _targets.find(target);
  if (it == _targets.end()) return;
  TargetRecord record = std::move(it->second);
  _targets.erase(it);
  if (record.update) removeUpdate(record.update);
  for (auto& timer : record.timers) removeTimer(timer);
}

void Scheduler::unscheduleAll() {
  std::vector<const void*> targets;
  targets.reserve(_targets.size());
  for (auto& [target, record] : _targets) targets.push_back(target);
  for (const void* target : targets) unscheduleAllForTarget(const_cast<void*>(target));
}

// --- pausing

void Scheduler::pauseTarget(void* target) {
  auto it = _targets.find(target);
  if (it == _targets.end()) return;
  it->second.paused = true;
  if (it->second.update) it->second.update->paused = true;
  for (auto& timer : it->second.timers) timer->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  auto it = _targets.find(target);
  if (it == _targets.end()) return;
  it->second.paused = false;
  if (it->second.update) it->second.update->paused = false;
  for (auto& timer : it->second.timers) timer->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = _targets.find(target);
  return it != _targets.end() && it->second.paused;
}

// --- the frame

void Scheduler::finishTimer(Timer& timer) {
  auto it = _targets.find(timer.target);
  if (it == _targets.end()) return;
  for (auto& entry : it->second.timers) {
    if (entry.get() == &timer) {
      auto keep = entry;  // removeTimer erases the record's copy
      removeTimer(keep);
      dropRecordIfEmpty(timer.target);
      return;
    }
  }
}

void Scheduler::fireTimer(Timer& timer, float dt) {
  timer.elapsed += dt;
  if (timer.interval <= 0.0) {
    // Every frame once the delay is over.
    if (timer.elapsed + kTimeTolerance < timer.delay) return;
    float sinceLast = static_cast<float>(timer.elapsed - timer.lastFire);
    timer.lastFire = timer.elapsed;
    ++timer.timesFired;
    timer.callback(sinceLast);
    if (timer.removed) return;
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) finishTimer(timer);
    return;
  }
  // The n-th call (from 0) is due at delay + n * interval, or at interval
  // for the first one when there is no delay.
  for (;;) {
    double due = timer.delay > 0.0 ? timer.delay + static_cast<double>(timer.timesFired) * timer.interval
                                   : static_cast<double>(timer.timesFired + 1) * timer.interval;
    if (timer.elapsed + kTimeTolerance < due) return;
    float sinceLast = static_cast<float>(due - timer.lastFire);
    timer.lastFire = due;
    ++timer.timesFired;
    timer.callback(sinceLast);
    if (timer.removed || timer.paused) return;
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) {
      finishTimer(timer);
      return;
    }
  }
}

void Scheduler::update(float dt) {
  assert(!_updating && "Scheduler::update is not re-entrant");
  ++_frame;
  _updating = true;

  size_t updateCount = _updates.size();  // updates added during the frame wait
  for (size_t i = 0; i < updateCount; ++i) {
    std::shared_ptr<UpdateEntry> entry = _updates[i];
    if (entry->removed || entry->paused || entry->firstFrame > _frame) continue;
    Callback callback = entry->callback;  // survives an unschedule from inside
    callback(dt);
  }

  size_t timerCount = _timers.size();
  for (size_t i = 0; i < timerCount; ++i) {
    std::shared_ptr<Timer> timer = _timers[i];
    if (timer->removed || timer->paused || timer->firstFrame > _frame) continue;
    fireTimer(*timer, dt);  // a timer removed meanwhile keeps its callback until the purge
  }

  _updating = false;
  if (_needsPurge) purgeRemoved();
}

void Scheduler::purgeRemoved() {
  _needsPurge = false;
  _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; }),
                 _updates.end());
  std::stable_sort(_updates.begin(), _updates.end(),
                   [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                     if (a->priority != b->priority) return a->priority < b->priority;
                     return a->sequence < b->sequence;
                   });
  for (auto& timer : _timers)
    if (timer->removed) timer->callback = nullptr;
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                               [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                _timers.end());
}

}  // namespace eng
