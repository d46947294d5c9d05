/*
 * Collects frames together with a running sum of their delay units, from which the duration is
 * worked out on demand. Frames given by name or by file are first looked up in their cache and
 * then take the same way in, through addSpriteFrame, so its checks hold for them too.
 */
#include "engine/render/Animation.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<Animation> Animation::create() { return RefPtr<Animation>(new Animation()); }

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delayPerUnit, unsigned loops) {
  RefPtr<Animation> animation = create();
  for (const RefPtr<SpriteFrame>& frame : frames) animation->addSpriteFrame(frame);
  animation->setDelayPerUnit(delayPerUnit);
  animation->setLoops(loops);
  return animation;
}

void Animation::addSpriteFrame(const RefPtr<SpriteFrame>& frame, float delayUnits) {
  // Animate relies on this: a frame of zero units could never be picked by its strict comparison,
  // and a negative one would make the running sum go backwards.
  if (!frame || delayUnits <= 0.f) return;
  _frames.push_back({frame, delayUnits});
  _totalDelayUnits += delayUnits;
}

void Animation::addSpriteFrameWithName(const std::string& frameName, float delayUnits) {
  addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), delayUnits);
}

void Animation::addSpriteFrameWithFile(const std::string& file, float delayUnits) {
  addSpriteFrame(SpriteFrame::create(TextureCache::getInstance()->addImage(file)), delayUnits);
}

}  // namespace eng
