#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace eng {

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
  const SkeletonData& data = _skeleton.data();
  const std::vector<Bone>& bones = _skeleton.bones();
  const std::vector<Slot>& slots = _skeleton.slots();
  const Color3B& tint = getDisplayedColor();
  float opacity = getDisplayedOpacity() / 255.f;
  bool untinted = tint == Color3B::white() && getDisplayedOpacity() == 255;
  Vertex quad[4];
  for (size_t i = 0; i < slots.size(); ++i) {
    const RegionAttachment* attachment = _skeleton.attachmentOf(static_cast<int>(i));
    if (!attachment || attachment->page < 0) continue;
    const Color4F& c = slots[i].color;
    float alpha = c.a * opacity;
    if (alpha <= 0.f) continue;
    // Most slots are untinted: skip the float-to-byte rounding for them.
    Color4B color = c == Color4F{} && untinted
                        ? Color4B{}
                        : Color4F{c.r * tint.r / 255.f, c.g * tint.g / 255.f, c.b * tint.b / 255.f, alpha}.toColor4B();
    AffineTransform toWorld = bones[static_cast<size_t>(data.slots[i].bone)].world.then(nodeToWorld);
    for (int k = 0; k < 4; ++k) {
      quad[k].position = toWorld.apply(attachment->corners[k]);
      quad[k].uv = attachment->uvs[k];
      quad[k].color = color;
    }
    queue.addQuad(data.pages[static_cast<size_t>(attachment->page)].texture, quad, BlendMode::Normal,
                  _globalZOrder);
  }
}

}  // namespace eng
