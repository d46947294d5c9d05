#include "engine/skeleton/SkeletonAnimation.h"

#include <cstring>

#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace eng {

namespace {
// Bit for bit: 1.0f has a single representation, and one 16-byte compare
// costs less than four float compares with their NaN branches.
bool isWhite(const Color4F& c) {
  static constexpr Color4F kWhite{};
  return std::memcmp(&c, &kWhite, sizeof c) == 0;
}
}  // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                                const std::string& atlasPath, float scale) {
  return createWithData(SkeletonDataCache::getInstance()->get(jsonPath, atlasPath, scale));
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(SkeletonDataPtr data) {
  return makeRef<SkeletonAnimation>(std::move(data));
}

SkeletonAnimation::SkeletonAnimation(SkeletonDataPtr data) : _skeleton(data), _state(data) {
  scheduleUpdate();
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  _poseDirty = true;
  return _state.setAnimation(track, name, loop);
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  _poseDirty = true;
  return _state.addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTrack(int track) {
  _poseDirty = true;
  _state.clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
  _poseDirty = true;
  _state.clearTracks();
}

bool SkeletonAnimation::setSkin(const std::string& name) { return _skeleton.setSkin(name); }

void SkeletonAnimation::updatePose() const {
  _state.apply(_skeleton);
  _poseDirty = false;
}

void SkeletonAnimation::update(float dt) {
  _state.update(dt);
  _poseDirty = true;
}

void SkeletonAnimation::draw(DrawQueue& queue, const AffineTransform& nodeToWorld) {
  if (_poseDirty) updatePose();
  // Copies and plain pointers: for all the compiler knows, the queue call in
  // the loop could change whatever is reached through a reference, and it
  // would load it all again for every slot.
  const AffineTransform toWorld = nodeToWorld;
  const SkeletonData& data = _skeleton.data();
  const SlotData* setup = data.slots.data();
  const AtlasPage* pages = data.pages.data();
  const Bone* bones = _skeleton.bones().data();
  const Slot* slots = _skeleton.slots().data();
  const size_t slotCount = _skeleton.slots().size();
  const Color3B tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.f;
  const bool untinted = tint == Color3B::white() && getDisplayedOpacity() == 255;
  const float globalZ = _globalZOrder;
  for (size_t i = 0; i < slotCount; ++i) {
    const RegionAttachment* attachment = _skeleton.attachmentOf(static_cast<int>(i));
    if (!attachment || attachment->page < 0) continue;
    const Color4F& c = slots[i].color;
    float alpha = c.a * opacity;
    if (alpha <= 0.f) continue;
    // Most slots are untinted: skip the float-to-byte rounding for them.
    Color4B color = untinted && isWhite(c)
                        ? Color4B{}
                        : Color4F{c.r * tint.r / 255.f, c.g * tint.g / 255.f, c.b * tint.b / 255.f, alpha}.toColor4B();
    queue.addTransformedQuad(pages[attachment->page].texture, bones[setup[i].bone].world.then(toWorld),
                             attachment->corners, attachment->uvs, color, BlendMode::Normal, globalZ);
  }
}

}  // namespace eng
