#pragma once
// Plays clips of one SkeletonData on numbered tracks. Each track has a
// current entry and a queue; higher tracks are applied after lower ones, so
// they win for the bones and slots they key. Without any entry the
// skeleton shows its setup pose.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton;

struct TrackEntry {
  const SkeletonClip* clip = nullptr;
  bool loop = false;
  // Seconds left before the entry starts (while it is current), or, while
  // queued, seconds after the previous entry's start at which it takes over.
  float delay = 0.f;
  float time = 0.f;  // seconds played since the entry started
};

class AnimationState {
 public:
  // Called with the track and the clip's name: `complete` each time a clip
  // reaches its end (every loop of a looping one), `end` when an entry
  // stops being current (replaced, followed by the next or cleared).
  // Listeners run after the state has advanced, so they may change it.
  using Listener = std::function<void(int track, const std::string& animation)>;

  explicit AnimationState(SkeletonDataPtr data);

  // Starts `name` on `track` now, dropping what played or waited there.
  // An unknown name is logged; the track keeps what it had.
  bool setAnimation(int track, const std::string& name, bool loop);
  // Queues `name` after the track's last entry: it starts `delay` seconds
  // after that entry starts (delay <= 0: at that entry's end plus `delay`).
  // On an empty track it waits `delay` seconds and then starts.
  bool addAnimation(int track, const std::string& name, bool loop, float delay);
  void clearTrack(int track);
  void clearTracks();

  // Multiplies the time every track advances by; 1 is normal speed.
  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  // The entry playing or waiting to start on `track`, nullptr when none.
  const TrackEntry* getCurrent(int track) const;

  void update(float dt);
  // Poses the skeleton: setup pose, then each track's clip in track order,
  // then the world transforms.
  void apply(Skeleton& skeleton) const;

  void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
  void setEndListener(Listener listener) { _onEnd = std::move(listener); }

 private:
  struct Track {
    bool active = false;
    TrackEntry current;
    std::deque<TrackEntry> queue;
    // The current entry's keys, found while posing (a const look).
    mutable KeyCursor keys;

    // Makes `entry` current, its keys searched from the start.
    void start(const TrackEntry& entry) {
      current = entry;
      active = true;
      keys.reset();
    }
  };
  struct Event {
    bool complete;
    int track;
    std::string animation;
  };

  const SkeletonClip* findClip(int track, const std::string& name) const;
  Track& trackAt(int track);
  void endCurrent(int track, Track& t);
  void noteCompletion(int track, const TrackEntry& entry, float timeBefore);

  SkeletonDataPtr _data;
  std::vector<Track> _tracks;
  float _timeScale = 1.f;
  std::vector<Event> _events;
  Listener _onComplete, _onEnd;
};

}  // namespace eng
