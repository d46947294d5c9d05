/*
 * Runs the clocks of the clips on each track and poses a skeleton from them. The set, add and
 * clear calls change a track's current entry and queue, update moves the times on and hands over
 * to queued entries, and apply only reads the result. Ends and completions collect in _events and
 * reach the listeners at the end of update, so an entry replaced between two updates is reported
 * by the second.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

namespace {
// Tracks are an index into a vector; a bound keeps a wild number from
// allocating gigabytes.
constexpr int kMaxTracks = 64;
}  // namespace

AnimationState::AnimationState(SkeletonDataPtr data) : _data(std::move(data)) {}

// Callers ask this before trackAt, so a bad track number or an unknown name returns before a track
// is added or changed.
const SkeletonClip* AnimationState::findClip(int track, const std::string& name) const {
  if (track < 0 || track >= kMaxTracks) {
    log("skeleton %s: track %d out of range 0..%d, \"%s\" ignored", _data->path.c_str(), track,
        kMaxTracks - 1, name.c_str());
    return nullptr;
  }
  const SkeletonClip* clip = _data->findAnimation(name);
  if (!clip) log("skeleton %s: no animation \"%s\", track %d unchanged", _data->path.c_str(), name.c_str(), track);
  return clip;
}

// Expects a number findClip has accepted. Growing fills the gap with idle tracks: asking for track
// 5 first makes six. It also moves the tracks, so references and getCurrent pointers taken earlier
// no longer hold.
AnimationState::Track& AnimationState::trackAt(int track) {
  if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
  return _tracks[static_cast<size_t>(track)];
}

// An idle track reports no end, so clearing it twice gives one event. The entry itself stays in
// place; only the flag says it is over.
void AnimationState::endCurrent(int track, Track& t) {
  if (t.active) _events.push_back({false, track, t.current.clip->name});
  t.active = false;
}

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  const SkeletonClip* clip = findClip(track, name);
  if (!clip) return false;
  Track& t = trackAt(track);
  endCurrent(track, t);
  t.queue.clear();
  t.start(TrackEntry{clip, loop, 0.f, 0.f});
  return true;
}

bool AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
  const SkeletonClip* clip = findClip(track, name);
  if (!clip) return false;
  // NaN and infinity become 0, which on a busy track means right after the last entry.
  if (!std::isfinite(delay)) delay = 0.f;
  Track& t = trackAt(track);
  if (!t.active) {
    t.start(TrackEntry{clip, loop, std::max(delay, 0.f), 0.f});
    return true;
  }
  // Turns a delay relative to the last entry's end into one from its start. After a 2 second clip,
  // -0.5 gives 1.5, and -3 is held at 0. A looping clip counts as one pass.
  if (delay <= 0.f) {
    const TrackEntry& last = t.queue.empty() ? t.current : t.queue.back();
    delay = std::max(0.f, last.clip->duration + delay);
  }
  t.queue.push_back(TrackEntry{clip, loop, delay, 0.f});
  return true;
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
  Track& t = _tracks[static_cast<size_t>(track)];
  endCurrent(track, t);
  t.queue.clear();
}

void AnimationState::clearTracks() {
  for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

const TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
  const Track& t = _tracks[static_cast<size_t>(track)];
  return t.active ? &t.current : nullptr;
}

void AnimationState::noteCompletion(int track, const TrackEntry& entry, float timeBefore) {
  float duration = entry.clip->duration;
  // A clip without length reports no completion, and the divisions below need a duration above 0.
  if (duration <= 0.f) return;
  // For a loop, the whole passes before and after are compared: with a duration of 1, going from
  // 0.9 to 1.2 changes 0 to 1. Otherwise only the step that crosses the end counts, so it is
  // reported once.
  bool reachedEnd = entry.loop ? std::floor(timeBefore / duration) < std::floor(entry.time / duration)
                               : timeBefore < duration && entry.time >= duration;
  if (reachedEnd) _events.push_back({true, track, entry.clip->name});
}

void AnimationState::update(float dt) {
  float step = dt * _timeScale;
  if (!(step > 0.f)) step = 0.f;  // also refuses NaN
  for (size_t i = 0; i < _tracks.size(); ++i) {
    Track& t = _tracks[i];
    if (!t.active) continue;
    int track = static_cast<int>(i);
    float left = step;
    TrackEntry* entry = &t.current;
    // A step of 0.5 with 0.2 to wait leaves the delay at -0.3, so the clip starts 0.3 in. While
    // the wait lasts, the queue stands still too.
    if (entry->delay > 0.f) {
      entry->delay -= left;
      if (entry->delay > 0.f) continue;
      left = -entry->delay;
      entry->delay = 0.f;
    }
    float before = entry->time;
    entry->time += left;
    noteCompletion(track, t.current, before);
    // Hand over to queued entries whose start time has come, carrying the
    // time past it, so a long frame lands where a steady clock would.
    while (!t.queue.empty() && t.current.time >= t.queue.front().delay) {
      float carried = t.current.time - t.queue.front().delay;
      // Must come before start, which overwrites the entry whose name the end event needs.
      endCurrent(track, t);
      t.start(t.queue.front());
      t.queue.pop_front();
      // The queued delay counted from the previous entry's start and has been used up; left in, it
      // would make the now current entry wait again.
      t.current.delay = 0.f;
      t.current.time = carried;
      noteCompletion(track, t.current, 0.f);
    }
  }
  if (_events.empty()) return;
  // Listeners may set or clear animations; they see the advanced state.
  std::vector<Event> events;
  // Listeners that set or clear animations add to _events. Swapping first keeps this loop's list
  // unchanged, and the new events go out with the next update.
  events.swap(_events);
  for (const Event& e : events) {
    const Listener& listener = e.complete ? _onComplete : _onEnd;
    if (listener) listener(e.track, e.animation);
  }
}

void AnimationState::apply(Skeleton& skeleton) const {
  assert(&skeleton.data() == _data.get() && "an AnimationState poses skeletons of its own data only");
  skeleton.setToSetupPose();
  for (const Track& t : _tracks) {
    // An entry still waiting out its delay is left out, so lower tracks or the setup pose show
    // through.
    if (t.active && t.current.delay <= 0.f) t.current.clip->apply(skeleton, t.current.time, t.current.loop, t.keys);
  }
  skeleton.updateWorldTransforms();
}

}  // namespace eng
