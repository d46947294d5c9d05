#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng {

namespace {

// Index of the last key at or before `time`, -1 when `time` is before the first.
// Out of line: playback needs it only when its clock goes back or jumps, and
// the frame-to-frame search below stays small enough to inline.
[[gnu::noinline]] int keyBefore(const std::vector<float>& times, float time) {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(it - times.begin()) - 1;
}

// The same index, looked for first at `last` (the index found the time
// before, at least -1) and the two keys after it, and left in `last`. Time
// that went back (a loop that wrapped, a restart) or a jump past two keys
// searches the list. The comparisons are upper_bound's, so the answer is the
// same for every time.
inline int keyBeforeFrom(const std::vector<float>& times, float time, int& last) {
  const int count = static_cast<int>(times.size());
  const float* t = times.data();
  int i = last;
  if (i >= count || (i >= 0 && time < t[i])) {
    i = keyBefore(times, time);
  } else if (i + 1 < count && !(time < t[i + 1])) {
    ++i;
    if (i + 1 < count && !(time < t[i + 1]))
      i = static_cast<int>(std::upper_bound(t + i + 1, t + count, time) - t) - 1;
  }
  last = i;
  return i;
}

// With no cursor (`last` nullptr), every search starts over.
inline int keyAt(const std::vector<float>& times, float time, int* last) {
  return last ? keyBeforeFrom(times, time, *last) : keyBefore(times, time);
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

Vec2 sample(const BoneTimeline& timeline, float time, int* last) {
  int i = keyAt(timeline.times, time, last);
  if (i < 0) return timeline.values.front();
  float t = blendAfter(timeline.times, timeline.curves, i, time);
  const Vec2& a = timeline.values[static_cast<size_t>(i)];
  if (t == 0.f) return a;
  return Vec2::lerp(a, timeline.values[static_cast<size_t>(i) + 1], t);
}

Color4F sample(const SlotColorTimeline& timeline, float time, int* last) {
  int i = keyAt(timeline.times, time, last);
  if (i < 0) return timeline.colors.front();
  float t = blendAfter(timeline.times, timeline.curves, i, time);
  const Color4F& a = timeline.colors[static_cast<size_t>(i)];
  if (t == 0.f) return a;
  const Color4F& b = timeline.colors[static_cast<size_t>(i) + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SkeletonClip::apply(Skeleton& skeleton, float time, bool loop) const {
  applyAt(skeleton, time, loop, nullptr);
}

void SkeletonClip::apply(Skeleton& skeleton, float time, bool loop, KeyCursor& cursor) const {
  // A cursor left by another clip (or by this one before it was moved)
  // starts over from the first keys.
  if (cursor._clip != this || cursor._keys.size() != timelineCount()) {
    cursor._clip = this;
    cursor._keys.assign(timelineCount(), -1);
  }
  applyAt(skeleton, time, loop, cursor._keys.data());
}

void SkeletonClip::applyAt(Skeleton& skeleton, float time, bool loop, int* lastKeys) const {
  // The next timeline's entry in lastKeys, when there is a cursor.
  auto next = [&lastKeys]() { return lastKeys ? lastKeys++ : nullptr; };
  if (loop && duration > 0.f) {
    time = std::fmod(time, duration);
    if (time < 0.f) time += duration;
  }
  const BoneData* setupBones = skeleton.data().bones.data();
  Bone* bones = skeleton.bones().data();
  for (const BoneTimeline& timeline : boneTimelines) {
    Bone& bone = bones[timeline.bone];
    const BoneData& setup = setupBones[timeline.bone];
    Vec2 v = sample(timeline, time, next());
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
  Slot* slots = skeleton.slots().data();
  for (const SlotColorTimeline& timeline : colorTimelines) slots[timeline.slot].color = sample(timeline, time, next());
  for (const SlotAttachmentTimeline& timeline : attachmentTimelines) {
    int i = keyAt(timeline.times, time, next());
    slots[timeline.slot].attachment = timeline.attachments[static_cast<size_t>(std::max(i, 0))];
  }
}

}  // namespace eng
