#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng {

namespace {

// Index of the last key at or before `time`, -1 when `time` is before the first.
int keyBefore(const std::vector<float>& times, float time) {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(it - times.begin()) - 1;
}

// Where `time` lies between key i and the next one, 0 for a stepped key or
// the last key.
float blendAfter(const std::vector<float>& times, const std::vector<KeyCurve>& curves, int i,
                 float time) {
  if (i < 0 || i + 1 >= static_cast<int>(times.size()) || curves[static_cast<size_t>(i)] == KeyCurve::Stepped)
    return 0.f;
  float span = times[static_cast<size_t>(i) + 1] - times[static_cast<size_t>(i)];
  return span > 0.f ? (time - times[static_cast<size_t>(i)]) / span : 0.f;
}

Vec2 sample(const BoneTimeline& timeline, float time) {
  int i = keyBefore(timeline.times, time);
  if (i < 0) return timeline.values.front();
  float t = blendAfter(timeline.times, timeline.curves, i, time);
  const Vec2& a = timeline.values[static_cast<size_t>(i)];
  if (t == 0.f) return a;
  return Vec2::lerp(a, timeline.values[static_cast<size_t>(i) + 1], t);
}

Color4F sample(const SlotColorTimeline& timeline, float time) {
  int i = keyBefore(timeline.times, time);
  if (i < 0) return timeline.colors.front();
  float t = blendAfter(timeline.times, timeline.curves, i, time);
  const Color4F& a = timeline.colors[static_cast<size_t>(i)];
  if (t == 0.f) return a;
  const Color4F& b = timeline.colors[static_cast<size_t>(i) + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SkeletonClip::apply(Skeleton& skeleton, float time, bool loop) const {
  if (loop && duration > 0.f) {
    time = std::fmod(time, duration);
    if (time < 0.f) time += duration;
  }
  const SkeletonData& data = skeleton.data();
  std::vector<Bone>& bones = skeleton.bones();
  for (const BoneTimeline& timeline : boneTimelines) {
    Bone& bone = bones[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = data.bones[static_cast<size_t>(timeline.bone)];
    Vec2 v = sample(timeline, time);
    switch (timeline.property) {
      case BoneTimeline::Property::Rotate: bone.rotation = setup.rotation + v.x; break;
      case BoneTimeline::Property::Translate:
        bone.x = setup.x + v.x;
        bone.y = setup.y + v.y;
        break;
      case BoneTimeline::Property::Scale:
        bone.scaleX = setup.scaleX * v.x;
        bone.scaleY = setup.scaleY * v.y;
        break;
    }
  }
  std::vector<Slot>& slots = skeleton.slots();
  for (const SlotColorTimeline& timeline : colorTimelines)
    slots[static_cast<size_t>(timeline.slot)].color = sample(timeline, time);
  for (const SlotAttachmentTimeline& timeline : attachmentTimelines) {
    int i = keyBefore(timeline.times, time);
    slots[static_cast<size_t>(timeline.slot)].attachment =
        timeline.attachments[static_cast<size_t>(std::max(i, 0))];
  }
}

}  // namespace eng
