#pragma once
// Runs timed callbacks once per frame, on the main thread.
//
// Two kinds of work, both keyed by a target (any object: a node, a physics
// world, a manager):
// - per-frame updates, one per target, called every frame with the frame
//   time, lower priority first (ties in the order they were scheduled);
// - keyed schedules: a callback under a string key that fires every
//   `interval` seconds (0: every frame), `repeat` more times after the
//   first (kRepeatForever: endless), the first time after `delay`.
//
// Time of a keyed schedule starts at the end of the frame in which it was
// added: it first fires in a later frame, never in the frame that added it.
// A frame longer than the interval fires the schedule as many times as the
// interval fits, in order, each call given the time since the previous one.
//
// Scheduling and unscheduling from inside a callback is safe: removals take
// effect at once (a removed callback is never called again), additions run
// from the next frame.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
  // The action manager runs before every other update.
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- per-frame updates (one per target; scheduling again replaces it)
  void scheduleUpdate(void* target, int priority, bool paused, Callback update);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(const void* target) const;

  // --- keyed schedules (scheduling a key again replaces the old one)
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // Removes the update and every keyed schedule of the target.
  void unscheduleAllForTarget(void* target);
  // Removes everything, the system updates included.
  void unscheduleAll();

  // A paused target's updates and schedules are skipped and its schedules'
  // clocks stand still. New work of a target takes the target's current
  // state; the `paused` argument only applies to a target with no work yet.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(const void* target) const;

  // One frame: updates in priority order, then keyed schedules in the
  // order they were added.
  void update(float dt);

  // Frames run so far.
  uint64_t getFrameCount() const { return _frame; }

 private:
  struct UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    uint64_t sequence = 0;   // keeps equal priorities in order of scheduling
    uint64_t firstFrame = 0;  // the first frame that may call it
    Callback callback;
    bool paused = false;
    bool removed = false;
  };
  struct Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    uint64_t firstFrame = 0;
    double elapsed = 0.0;    // since the end of the frame that added it
    double lastFire = 0.0;   // elapsed time of the previous call
    uint64_t timesFired = 0;
    bool paused = false;
    bool removed = false;
  };
  struct TargetRecord {
    bool paused = false;
    std::shared_ptr<UpdateEntry> update;
    std::vector<std::shared_ptr<Timer>> timers;
  };

  TargetRecord& recordFor(void* target, bool paused);
  void dropRecordIfEmpty(void* target);
  void removeTimer(const std::shared_ptr<Timer>& timer);
  void removeUpdate(const std::shared_ptr<UpdateEntry>& entry);
  void purgeRemoved();
  void fireTimer(Timer& timer, float dt);
  // Removes a timer that has made all its calls.
  void finishTimer(Timer& timer);

  std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, stable
  std::vector<std::shared_ptr<Timer>> _timers;          // in order of adding
  std::unordered_map<const void*, TargetRecord> _targets;
  uint64_t _frame = 0;
  uint64_t _nextSequence = 0;
  bool _updating = false;
  bool _needsPurge = false;
};

}  // namespace eng
