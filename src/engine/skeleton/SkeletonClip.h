#pragma once
// One named animation of a skeleton: keyed timelines for bones (rotate,
// translate, scale) and slots (colour, attachment). A clip poses a
// Skeleton at a time; it holds no playback state of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

class Skeleton;

enum class KeyCurve : uint8_t {
  Linear,   // moves straight towards the next key
  Stepped,  // holds until the next key
};

struct BoneTimeline {
  enum class Property : uint8_t { Rotate, Translate, Scale };
  int bone = 0;
  Property property = Property::Rotate;
  std::vector<float> times;   // ascending
  std::vector<Vec2> values;   // Rotate keeps its angle in x
  std::vector<KeyCurve> curves;
};

struct SlotColorTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<Color4F> colors;
  std::vector<KeyCurve> curves;
};

struct SlotAttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<int> attachments;  // attachment name indices, -1 hides the slot
};

class SkeletonClip;

// Where each timeline of one clip found its keys last time, so that the next
// pose looks there first: playback moves a key or two a frame, and a search
// from the first key would cost every timeline every frame. Kept by whoever
// plays the clip (a track); one left by another clip starts over, and keys
// the clock has gone back past only cost a search.
class KeyCursor {
 public:
  // Forgets the keys, as when a new animation starts.
  void reset() { _clip = nullptr; }

 private:
  friend class SkeletonClip;
  const SkeletonClip* _clip = nullptr;
  std::vector<int> _keys;  // bone timelines, then colour, then attachment
};

class SkeletonClip {
 public:
  std::string name;
  float duration = 0.f;  // the time of the last key
  std::vector<BoneTimeline> boneTimelines;
  std::vector<SlotColorTimeline> colorTimelines;
  std::vector<SlotAttachmentTimeline> attachmentTimelines;

  // Writes this clip's values at `time` seconds over the skeleton's current
  // local pose (bones relative to their setup values). A looping clip wraps
  // `time` into its duration; a clip played once holds its last keys.
  void apply(Skeleton& skeleton, float time, bool loop) const;
  // The same pose, finding each timeline's keys from where `cursor` left
  // them and leaving them there for the next call.
  void apply(Skeleton& skeleton, float time, bool loop, KeyCursor& cursor) const;

 private:
  void applyAt(Skeleton& skeleton, float time, bool loop, int* lastKeys) const;
  size_t timelineCount() const {
    return boneTimelines.size() + colorTimelines.size() + attachmentTimelines.size();
  }
};

}  // namespace eng
