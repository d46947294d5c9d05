/*
 * Gives a swimming fish its picture and a random speed from its kind, then a random base scale
 * with an endless pulse around it. Each new fish overwrites the shared AudioManager::fishScale,
 * which Fisher::addFish reads for the hooked fish.
 */
#include "game/games/transport/FishSpBody.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FishKinds.h"

namespace {
// The breathing starts after r / 5368709120 s, r the generator's 31-bit
// draw, so 0 <= delay < 0.4 s and the fish do not breathe in step.
constexpr double kBreathDelayDivisor = 5368709120.0;
constexpr float kBreathSeconds = 0.6f;
constexpr float kBreathDepth = 0.05f;
}  // namespace

eng::RefPtr<FishSpBody> FishSpBody::create(const std::string& name) {
  eng::RefPtr<FishSpBody> fish(new FishSpBody());
  fish->init(name);
  return fish;
}

void FishSpBody::init(const std::string& name) {
  if (const FishKind* kind = findFishKind(name)) {
    setTexture(kind->image);
    _speed = eng::randomInt(kind->minSpeed, kind->maxSpeed);
  } else {
    eng::log("FishSpBody: no kind %s; the fish has no picture", name.c_str());
  }
  _baseScale = 0.5f + 0.7f * eng::random01();
  AudioManager::fishScale = _baseScale;
  setScale(_baseScale);

  const auto draw31 = static_cast<double>(eng::randomGenerator().lrand48());  // [0, 2^31)
  const float delay = static_cast<float>(draw31 / kBreathDelayDivisor);
  // The delay is inside the repeated sequence, so it recurs every round: a draw of 2^30 gives 0.2
  // s and a round of 2 s. Ending on the base scale keeps rounds from drifting.
  runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::DelayTime::create(delay),
      eng::ScaleTo::create(kBreathSeconds, _baseScale - kBreathDepth),
      eng::ScaleTo::create(kBreathSeconds, _baseScale + kBreathDepth),
      eng::ScaleTo::create(kBreathSeconds, _baseScale),
  })));
}
