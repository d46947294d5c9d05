/*
 * Moves a play head over a frame range, reports the named events it passes and poses the bound
 * tracks. Every start of playback ends in startPlaying(), which resets the head and poses at once;
 * advance() then moves it step by step, events first and pose last. An event callback may start
 * another play, so a generation counter tells advance() to abandon its outdated pass.
 */
#include "engine/scenefile/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

RefPtr<ActionTimeline> ActionTimeline::create(const TimelineDefinition& definition) {
  RefPtr<ActionTimeline> timeline(new ActionTimeline());
  timeline->init(definition);
  return timeline;
}

// Expects a fresh object: tracks and events are appended, so a second call would duplicate them.
void ActionTimeline::init(const TimelineDefinition& definition) {
  _definition = definition;
  _frameRate = definition.frameRate > 0.f ? definition.frameRate : 60.f;
  _duration = std::max(0, definition.duration);
  _animations = definition.animations;
  for (size_t i = 0; i < definition.tracks.size(); ++i) {
    const auto& track = definition.tracks[i];
    _tracks.emplace_back(new TimelineTrack(track.nodeName, track.keys));
    for (const auto& [frame, name] : track.events) _events.push_back({frame, name, i});
  }
  // A stable sort keeps events of one frame in track order, and fireEvents() needs the order to
  // stop at the first mark past its range.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const EventMark& a, const EventMark& b) { return a.frame < b.frame; });
  _endFrame = _duration;
}

// The clone gets its own tracks and the same speed, but no bindings, callback or head position.
Action* ActionTimeline::cloneImpl() const {
  auto* copy = new ActionTimeline();
  copy->init(_definition);
  copy->_timeSpeed = _timeSpeed;
  return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  bindTracks(target);
}

void ActionTimeline::stop() {
  Action::stop();
  unbindTracks();
}

void ActionTimeline::attachTo(Node* node) {
  if (!node) return;
  if (getTarget()) bindTracks(node);
  else node->runAction(this);
}

const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
  for (const auto& info : _animations)
    if (info.name == name) return &info;
  return nullptr;
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
  const AnimationInfo* info = getAnimationInfo(animationName);
  if (!info) {
    log("ActionTimeline: no animation named \"%s\"", animationName.c_str());
    return;
  }
  startPlaying(info->startFrame, info->endFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) { startPlaying(startFrame, _duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
  startPlaying(startFrame, endFrame, loop);
}

// Clearing _playing after the pose means resume() alone does not continue from here, and the
// frame's own events are not reported.
void ActionTimeline::gotoFrameAndPause(int frame) {
  startPlaying(frame, std::max(frame, _duration), false);
  _playing = false;
  _startEventsPending = false;
}

void ActionTimeline::startPlaying(int startFrame, int endFrame, bool loop) {
  _startFrame = std::max(0, startFrame);
  _endFrame = std::max(_startFrame, endFrame);
  _loop = loop;
  _currentFrame = float(_startFrame);
  _playing = true;
  _paused = false;
  _startEventsPending = true;
  // Lets an advance() still inside its callbacks notice the restart and leave the new head alone.
  ++_playGeneration;
  poseAt(_currentFrame);
}

void ActionTimeline::setTimeSpeed(float speed) { _timeSpeed = std::max(0.f, speed); }

int ActionTimeline::getCurrentFrame() const { return static_cast<int>(std::floor(_currentFrame)); }

// Looping over frames 0 to 10 at 60 frames per second and speed 1, a 0.1 s step from frame 8 aims
// at 14: events in (8, 10] fire, the overshoot of 4 wraps, events in [0, 4] fire, and the head
// rests at 4.
void ActionTimeline::advance(float seconds) {
  if (!_playing || _paused) return;
  float from = _currentFrame;
  float to = from + std::max(0.f, seconds) * _frameRate * _timeSpeed;
  // A step leaves out its starting frame because the previous step reported it; only the first
  // step after a play must include it.
  bool includeFrom = std::exchange(_startEventsPending, false);
  const float end = float(_endFrame), start = float(_startFrame), length = end - start;
  const unsigned generation = _playGeneration;
  // At most two passes: the rest of this cycle, then (when looping) the
  // start of the next one. Whole cycles skipped by a very long frame are
  // dropped rather than replayed.
  while (true) {
    if (to < end) {
      // On false the callback's play has already set and posed the head, so writing it here would
      // undo that play.
      if (!fireEvents(from, to, includeFrom, generation)) return;
      _currentFrame = to;
      break;
    }
    if (!fireEvents(from, end, includeFrom, generation)) return;
    if (!_loop || length <= 0.f) {
      _currentFrame = end;
      if (!_loop) _playing = false;
      else _startEventsPending = true;  // a one-frame loop repeats its events every step
      break;
    }
    float over = std::fmod(to - end, length);
    from = start;
    to = start + over;
    includeFrom = true;
    if (over == 0.f) {  // landed exactly on the first frame again
      _currentFrame = start;
      // The pending flag stays clear, so the next step does not report these events again.
      if (!fireEvents(start, start, true, generation)) return;
      break;
    }
  }
  poseAt(_currentFrame);
}

bool ActionTimeline::fireEvents(float from, float to, bool includeFrom, unsigned generation) {
  if (!_frameEventCallback) return true;
  // Copy what is due first: the callback may play another animation.
  std::vector<FrameEvent> due;
  for (const auto& mark : _events) {
    float f = float(mark.frame);
    if (f > to) break;
    if (f > from || (includeFrom && f == from))
      due.push_back({mark.name, mark.frame, _tracks[mark.track]->getNode()});
  }
  FrameEventCallback callback = _frameEventCallback;  // the callback may replace itself
  for (const auto& event : due) {
    callback(event);
    if (_playGeneration != generation) return false;
  }
  return true;
}

void ActionTimeline::poseAt(float frame) {
  for (const auto& track : _tracks) track->apply(frame);
}

// The root's own name wins over a descendant with the same name.
static Node* findSelfOrDescendant(Node* root, const std::string& name) {
  if (root->getName() == name) return root;
  return root->findChildRecursive(name);
}

void ActionTimeline::bindTracks(Node* root) {
  if (!root) return;
  for (const auto& track : _tracks)
    if (Node* node = findSelfOrDescendant(root, track->getNodeName())) track->setNode(node);
}

void ActionTimeline::unbindTracks() {
  for (const auto& track : _tracks) track->setNode(nullptr);
}

}  // namespace eng
