#pragma once
// A scene document's timeline: tracks that move named nodes over frames,
// named animations (frame ranges), a play head with a time speed, and
// frame events reported to a callback.
//
// A timeline running on a node is an action of that node (never done: it
// stays until stopped or its node is cleaned up). An action runs on one
// node at a time; to show the same timeline's tracks on further nodes,
// attach it to them: the first attachTo() runs it, later ones only bind
// the tracks found under those nodes.
//
// Typical use:
//   auto timeline = SceneDocument::loadTimeline("res/GameSmallScene/MiniCrane1.csb");
//   car->runAction(timeline);                 // binds tracks by name under car
//   timeline->getTracks()[0]->setNode(stone); // optional: rebind one track
//   timeline->setTimeSpeed(0.5f);
//   timeline->setFrameEventCallback([](const FrameEvent& e) { ... });
//   timeline->play("carDrop", false);
//
// The timeline stays on its node after an animation ends (isPlaying()
// turns false), so the same object can play another animation later.

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/scenefile/TimelineTrack.h"

namespace eng {

struct AnimationInfo {
  std::string name;
  int startFrame = 0;
  int endFrame = 0;  // included
};

struct FrameEvent {
  std::string name;  // as written on the keyframe ("VaCham")
  int frame = 0;
  Node* node = nullptr;  // the node of the event's track (may be nullptr)
};

// What the reader builds from a document; the timeline copies it.
struct TimelineDefinition {
  float frameRate = 60.f;
  int duration = 0;  // last frame
  std::vector<AnimationInfo> animations;
  struct Track {
    std::string nodeName;
    TrackKeyframes keys;
    std::vector<std::pair<int, std::string>> events;  // frame, name
  };
  std::vector<Track> tracks;
};

class ActionTimeline : public Action {
 public:
  static RefPtr<ActionTimeline> create(const TimelineDefinition& definition);

  // --- playing
  // Plays the named animation from its first frame; an unknown name logs
  // and leaves the timeline as it was.
  void play(const std::string& animationName, bool loop);
  // Plays from `startFrame` to the last frame of the timeline.
  void gotoFrameAndPlay(int startFrame, bool loop);
  void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
  // Shows `frame` and stops there.
  void gotoFrameAndPause(int frame);
  void pause() { _paused = true; }
  void resume() { _paused = false; }
  // True from a play until a play without loop has reached its last frame.
  bool isPlaying() const { return _playing && !_paused; }

  // 1 is the document's frame rate; 0.5 plays at half speed.
  void setTimeSpeed(float speed);
  float getTimeSpeed() const { return _timeSpeed; }

  // Advances the play head by `seconds`, reports the frame events passed
  // and poses the bound nodes. Called once per frame while the timeline
  // runs as an action of a node.
  void advance(float seconds);

  // --- content
  int getCurrentFrame() const;
  int getDuration() const { return _duration; }
  float getFrameRate() const { return _frameRate; }
  const AnimationInfo* getAnimationInfo(const std::string& name) const;
  bool isAnimationInfoExists(const std::string& name) const { return getAnimationInfo(name); }
  // In the document's order; a track can be rebound with setNode().
  const std::vector<RefPtr<TimelineTrack>>& getTracks() const { return _tracks; }

  // --- as an action
  void startWithTarget(Node* target) override;  // binds the tracks found under target
  void stop() override;                          // drops every binding
  void step(float dt) override { advance(dt); }
  bool isDone() const override { return false; }
  // Runs the timeline on `node` if it runs nowhere yet; otherwise binds
  // the tracks found under `node` as well.
  void attachTo(Node* node);
  RefPtr<ActionTimeline> clone() const { return RefPtr<ActionTimeline>(static_cast<ActionTimeline*>(cloneImpl())); }

  // --- binding
  // Binds every track whose node name is `root`'s own or that of a node
  // below it; tracks not found there keep their earlier binding.
  void bindTracks(Node* root);
  // Drops every binding (the timeline no longer keeps nodes alive).
  void unbindTracks();

  // --- frame events: called from advance(), in frame order.
  using FrameEventCallback = std::function<void(const FrameEvent& event)>;
  void setFrameEventCallback(FrameEventCallback callback) { _frameEventCallback = std::move(callback); }
  void clearFrameEventCallback() { _frameEventCallback = nullptr; }

 private:
  ActionTimeline() = default;
  Action* cloneImpl() const override;
  void init(const TimelineDefinition& definition);
  void startPlaying(int startFrame, int endFrame, bool loop);
  // Reports events with frames in (from, to], or [from, to] when
  // `includeFrom`. False when a callback started another play, which then
  // owns the play head.
  bool fireEvents(float from, float to, bool includeFrom, unsigned generation);
  void poseAt(float frame);

  struct EventMark {
    int frame;
    std::string name;
    size_t track;
  };

  TimelineDefinition _definition;  // for clone()
  float _frameRate = 60.f;
  int _duration = 0;
  std::vector<AnimationInfo> _animations;
  std::vector<RefPtr<TimelineTrack>> _tracks;
  std::vector<EventMark> _events;  // sorted by frame, then track order

  float _currentFrame = 0.f;
  int _startFrame = 0;
  int _endFrame = 0;
  bool _loop = false;
  bool _playing = false;
  bool _paused = false;
  bool _startEventsPending = false;  // the first frame's events fire on the next advance
  unsigned _playGeneration = 0;  // counts plays, so advance() notices a restart from a callback
  float _timeSpeed = 1.f;
  FrameEventCallback _frameEventCallback;
};

}  // namespace eng
