#pragma once
// A node that shows an animated skeleton: the data of a skeleton JSON file
// and its atlas, one posed Skeleton and the AnimationState that plays it.
// The node's position, rotation, scale (x scale -1 mirrors), colour and
// opacity apply to the whole skeleton; its anchor and content size do not
// move it (the skeleton's origin is the node's origin).
//
// Bad files, unknown skins and unknown animations are logged; the node
// stays usable and draws whatever could be loaded.

#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

class SkeletonAnimation : public Node {
 public:
  // `scale` multiplies every length of the skeleton (not the node's scale).
  static RefPtr<SkeletonAnimation> createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                                      float scale = 1.f);
  // For data already read (tests, benchmarks, shared data).
  static RefPtr<SkeletonAnimation> createWithData(SkeletonDataPtr data);

  explicit SkeletonAnimation(SkeletonDataPtr data);

  // --- playback (see AnimationState for the rules)
  bool setAnimation(int track, const std::string& name, bool loop);
  bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
  void clearTrack(int track = 0);
  void clearTracks();
  void setTimeScale(float scale) { _state.setTimeScale(scale); }
  float getTimeScale() const { return _state.getTimeScale(); }
  void setCompleteListener(AnimationState::Listener listener) { _state.setCompleteListener(std::move(listener)); }
  void setEndListener(AnimationState::Listener listener) { _state.setEndListener(std::move(listener)); }

  // --- look
  bool setSkin(const std::string& name);

  // The skeleton in the pose of its tracks' current time.
  Skeleton& getSkeleton() {
    if (_poseDirty) updatePose();
    return _skeleton;
  }
  const Skeleton& getSkeleton() const {
    if (_poseDirty) updatePose();
    return _skeleton;
  }
  AnimationState& getState() { return _state; }
  // Poses the skeleton as of the last update (or the last playback change).
  void updatePose() const;

  // Advances the tracks by dt seconds (times the time scale). The pose is
  // worked out when it is drawn or looked at, so a skeleton nobody sees
  // (a carousel page out of view, a node hidden) costs only its clock.
  void update(float dt) override;
  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

 private:
  // Posed on demand, from const looks too.
  mutable Skeleton _skeleton;
  AnimationState _state;
  mutable bool _poseDirty = false;
};

}  // namespace eng
