#pragma once
// A flip-book: sprite frames shown one after another, each for a number of
// delay units of `delayPerUnit` seconds. Animate plays it on a sprite.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
 public:
  struct Frame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1.f;
  };

  static RefPtr<Animation> create();
  // Frames of one unit each; null frames are left out.
  static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                  float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(const RefPtr<SpriteFrame>& frame, float delayUnits = 1.f);
  // By name from the sprite-frame cache; an unknown name adds nothing
  // (the cache logs it).
  void addSpriteFrameWithName(const std::string& frameName, float delayUnits = 1.f);
  // A whole picture file through the texture cache.
  void addSpriteFrameWithFile(const std::string& file, float delayUnits = 1.f);

  const std::vector<Frame>& getFrames() const { return _frames; }
  float getTotalDelayUnits() const { return _totalDelayUnits; }
  float getDelayPerUnit() const { return _delayPerUnit; }
  void setDelayPerUnit(float seconds) { _delayPerUnit = seconds > 0.f ? seconds : 0.f; }
  // Times the frames play; at least 1.
  unsigned getLoops() const { return _loops; }
  void setLoops(unsigned loops) { _loops = loops > 0 ? loops : 1; }
  // Seconds of one pass through the frames.
  float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
  // Whether the sprite gets back the frame it showed before, once the
  // animation ends or is stopped.
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

 private:
  Animation() = default;

  std::vector<Frame> _frames;
  float _totalDelayUnits = 0.f;
  float _delayPerUnit = 0.f;
  unsigned _loops = 1;
  bool _restoreOriginalFrame = false;
};

}  // namespace eng
