// The airplane game's hits: candies that the small plane eats and birds it
// bumps into, each with its effect.

#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Passengers.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;
using eng::Vec2;

namespace {

constexpr const char* kBirdSounds[] = {"Music/AirPlane/Bird1.mp3", "Music/AirPlane/Bird2.mp3",
                                       "Music/AirPlane/Chick1.mp3"};
constexpr eng::Color4F kOrange{1, 0.5f, 0, 1};
constexpr eng::Color4F kWhite{1, 1, 1, 1};

// A plain sprite that runs `then` after `seconds` and goes.
void after(eng::Node* layer, float seconds, std::function<void()> then, Vec2 at = {}) {
  // The delay hangs on a child of the layer, so it ends when the layer does. RemoveSelf comes
  // last, so the sprite goes after `then` has run.
  auto timer = eng::Sprite::create("Home/white2.png");
  timer->setPosition(at);
  layer->addChild(timer, 500);
  timer->runAction(
      Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(then)), eng::RemoveSelf::create()}));
}

}  // namespace

// The plane's hit box, looked up quietly: activeFlappyAP said it once when
// the scene lacks it.
eng::Node* AriPlane::hitBox() const {
  eng::Node* plane = getSmallPlane();
  return plane ? plane->getChildByName("AirFAKE") : nullptr;
}

// A candy's tag tells its state: equal to its index it can still be eaten, index plus
// kCountedTagOffset it has been. Without a hit box nothing runs, neither the eating nor the
// sending back to the start.
void AriPlane::checkCandies() {
  eng::Node* hitBox = this->hitBox();
  if (!hitBox) return;
  for (int i = 0; i < static_cast<int>(_listCandy.size()); ++i) {
    eng::Sprite* candy = _listCandy[static_cast<size_t>(i)];
    if (candy->getTag() == i && nodeIntersectsNode(hitBox, candy)) {
      AudioManager::playEffect(passengers::kRightSound);
      // Retagging at once keeps one candy from being counted again in the following frames, while
      // it still overlaps the plane.
      candy->setTag(i + kCountedTagOffset);
      eng::log("an keo");
      setFuel(_fuel + kCandyFuel);  // capped in the next frame
      candy->runAction(eng::FadeOut::create(0.1f));
      // createEffect's timer sets the count back to 0 after half a second. A second candy eaten
      // before that still gives fuel and sound, but no sparkle.
      if (_candyEffectCount == 0) createEffect(candy, passengers::worldPositionOf(candy));
      ++_candyEffectCount;
    }
    // An eaten candy comes here too: it has faded but still drifts left. The old actions are
    // stopped first, or the new move would add to the old one and the candy would speed up with
    // each round.
    if (candy->getPositionX() < -50) {
      candy->setOpacity(255);
      candy->stopAllActions();
      candy->setPosition(candyStart(i, candy->getContentSize().width));
      candy->runAction(eng::RepeatForever::create(eng::MoveBy::create(10.f, {-1500, 0})));
      candy->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.f, 130.f)));
      candy->setTag(i);
      // The end button comes with the first candy that leaves the screen, eaten or missed; later
      // ones find the count above 0.
      if (_candyOutCount++ == 0) createBtnEndFight();
    }
  }
}

void AriPlane::checkBirds() {
  eng::Node* hitBox = this->hitBox();
  if (!hitBox) return;
  for (int i = 0; i < static_cast<int>(_listBird.size()); ++i) {
    eng::Sprite* bird = _listBird[static_cast<size_t>(i)];
    if (bird->getTag() == i && nodeIntersectsNode(hitBox, bird)) {
      hitBird(bird, i);
    } else if (bird->getPositionX() < -150) {
      // A missed bird is just set back: its endless flight goes on from the new place, so no
      // action is started here.
      bird->setPosition(birdStart(i, bird->getContentSize().width));
    }
  }
}

// Three sequences run side by side on the bird. It swells, tilts and at 0.4 s stops flying and
// plays "boom"; from 0.3 s it fades and falls for 2 s, and at 5.3 s it is back at its start; at
// 1.5 s the feathers go.
void AriPlane::hitBird(eng::Sprite* bird, int i) {
  AudioManager::playEffect(kBirdSounds[eng::randomInt(0, 2)]);
  // With this tag checkBirds takes no new hit until the last step, at 5.3 s, gives the index back.
  bird->setTag(i + kCountedTagOffset);
  eng::log("dam chim");
  setFuel(_fuel - kBirdFuel);
  eng::SkeletonAnimation* skeleton = _listBirdSkeleton[static_cast<size_t>(i)];
  bird->runAction(Sequence::create({eng::ScaleTo::create(0.1f, 1.35f), eng::ScaleTo::create(0.1f, 1.f),
                                    eng::RotateTo::create(0.2f, 40.f), CallFunc::create([bird, skeleton, i] {
                                      // Here i is the tag of the flight action, not the bird's
                                      // own. Stopping that one alone leaves the fall in the other
                                      // sequence running.
                                      bird->stopActionByTag(i);
                                      skeleton->setAnimation(0, "boom", false);
                                    })}));
  bird->runAction(Sequence::create(
      {DelayTime::create(0.3f), CallFunc::create([skeleton] { skeleton->runAction(eng::FadeOut::create(2.f)); }),
       eng::MoveBy::create(2.f, {0, -1000}), DelayTime::create(3.f), CallFunc::create([this, bird, skeleton, i] {
         skeleton->setAnimation(0, "fly", true);
         skeleton->setOpacity(255);
         bird->setRotation(0);
         bird->setPosition(birdStart(i, bird->getContentSize().width));
         auto fly = eng::RepeatForever::create(eng::MoveBy::create(10.f, {-1700, 0}));
         fly->setTag(i);
         bird->runAction(fly);
         bird->setTag(i);
       })}));
  bird->runAction(Sequence::create(
      {DelayTime::create(1.5f), CallFunc::create([bird] { bird->removeChildByName("ParDrop"); })}));
  if (_birdEffectCount == 0) createEffectBird(bird, passengers::worldPositionOf(bird));
  ++_birdEffectCount;
}

void AriPlane::createEffect(eng::Sprite* candy, Vec2 point) {
  // One sparkle at a time: the last one goes before its pointer is overwritten.
  if (_particle) _particle->removeFromParent();
  _particle = eng::ParticleSystem::create(passengers::kSparkleFile);
  if (candy->getName() == "candy1") {
    _particle->setStartColor(kOrange);
    _particle->setEndColor(kOrange);
  } else {
    _particle->setStartColorVar(kWhite);
    _particle->setEndColorVar(kWhite);
    _particle->setStartColor(kOrange);
  }
  _particle->setPosition(point);
  addChild(_particle, passengers::kSparkleZ);

  auto burst = eng::SkeletonAnimation::createWithJsonFile("res/Spine/particle.json", "res/Spine/particle.atlas", 1.2f);
  // The candy's name doubles as the skin name, so particle.json needs a skin for each candy name.
  burst->setSkin(candy->getName());
  burst->setPosition(point);
  burst->setTimeScale(1.5f);
  burst->setAnimation(0, "animation", false);
  addChild(burst, 2, "candyPar");
  after(this, 0.5f, [this, burst] {
    _candyEffectCount = 0;
    burst->removeFromParent();
  }, point);
}

void AriPlane::createEffectBird(eng::Sprite* bird, Vec2 point) {
  // The bird holds its feathers; they go when it removes "ParDrop".
  auto feathers = eng::ParticleSystem::create("Par/AirPlane/birdDrop.plist");
  feathers->setName("ParDrop");
  feathers->setEmissionRate(12.f);
  feathers->setStartSize(40.f);
  feathers->setStartSizeVar(20.f);
  feathers->setEndSize(30.f);
  feathers->setEndSizeVar(15.f);
  feathers->setStartSpin(350.f);
  feathers->setEndSpin(100.f);
  feathers->setBlendAdditive(true);
  feathers->setStartColorVar(kWhite);
  feathers->setEndColorVar(kWhite);
  feathers->setGravity({0, -400});
  const eng::Size& size = bird->getContentSize();
  feathers->setPosition(size.width / 2, size.height / 2);
  bird->addChild(feathers, 1);

  after(this, 0.5f, [this] { _birdEffectCount = 0; });

  // The flash belongs to the layer, so it stays where the hit was while the bird falls on.
  auto flash = eng::Sprite::create("SmallGame/AirPlane/break.png");
  flash->setOpacity(0);
  flash->setPosition(point.x - 40, point.y + 20);
  addChild(flash);
  flash->runAction(Sequence::create({eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.2f, 1.5f),
                                     DelayTime::create(0.1f), eng::FadeOut::create(0.1f), DelayTime::create(0.1f),
                                     eng::RemoveSelf::create()}));
}
