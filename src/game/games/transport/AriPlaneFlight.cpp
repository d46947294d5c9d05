// The airplane game's flight: the small plane over the scrolling sky, the
// taps that lift it, the fuel, and the pieces the flight is made of.

#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Passengers.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;
using eng::Vec2;

namespace {

constexpr const char* kCloudFile = "SmallGame/AirPlane/cloud.png";
constexpr const char* kStarFile = "SmallGame/AirPlane/star.png";
// Both speeds are in units per second; the slower stars look farther away than the clouds.
constexpr float kCloudSpeed = 150.f;
constexpr float kStarSpeed = 20.f;
constexpr float kLowest = 100.f;
constexpr float kBelowTop = 150.f;
constexpr float kButtonPulse = 0.05f;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// One round lasts three times `each`. The scales are absolute and end at 1, so repeating it does
// not let the size drift.
eng::RefPtr<eng::Action> pulse(float each) {
  return RepeatForever::create(Sequence::create(
      {ScaleTo::create(each, 0.95f), ScaleTo::create(each, 1.05f), ScaleTo::create(each, 1.f)}));
}

}  // namespace

void AriPlane::sinkForever(eng::Node* plane) const {
  // Sinks 30 units in 0.3 s, which is 100 a second, from wherever the plane stands. It has no end
  // of its own; flap stops it by stopping all the plane's actions.
  plane->runAction(RepeatForever::create(MoveBy::create(0.3f, {0, -30})));
}

eng::Sprite* AriPlane::makeStrip(const char* file, Vec2 at, int z, const char* name) {
  auto strip = eng::Sprite::create(file);
  strip->setPosition(at);
  addChild(strip, z, name);
  // The child list keeps the strip alive after the local reference goes, so the returned pointer
  // holds only until the strip is removed.
  return strip.get();
}

void AriPlane::activeFlappyAP() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  // From the next frame update uses the four strip pointers without a null test. All four must
  // therefore be made before this method returns, even when the plane is missing.
  _isFlying = true;
  _soundId = eng::AudioEngine::getInstance()->play2d("Music/AirPlane/AirplaneFly.mp3", true, AudioManager::volume / 3);

  eng::Node* plane = getSmallPlane();
  if (!plane) eng::log("AriPlane: the scene has no node NodePlay/AirPlane_0");
  if (plane) {
    sinkForever(plane);
    plane->setLocalZOrder(5);
    // The hand blinks over the middle of the plane, where a tap is meant.
    const eng::Size& size = plane->getContentSize();
    AudioManager::getInstance()->guideClick2(Vec2{size.width / 2, size.height / 2}, plane);
    if (!hitBox()) eng::log("AriPlane: the plane has no AirFAKE; nothing can be hit");
  }
  if (eng::Node* decoration = rootChild("NodePlay/sky_2/star_2")) decoration->removeFromParent();

  // Kept in a member because createBtnEndFight clones it for the button, so that method may only
  // run after this point.
  _flyListener = eng::EventListenerTouchOneByOne::create();
  _flyListener->setSwallowTouches(true);
  _flyListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onFlyTouchBegan(t, e); };
  if (eng::Node* sky = rootChild("NodePlay/sky_2")) dispatcher()->addEventListenerWithSceneGraphPriority(_flyListener, sky);

  // An action belongs to one node, so each call builds a new one. A full round takes 20 s.
  auto cloudDrift = [] {
    return RepeatForever::create(Sequence::create({ScaleTo::create(5.f, 1.1f), ScaleTo::create(5.f, 1.05f),
                                                   ScaleTo::create(5.f, 1.f), ScaleTo::create(5.f, 1.05f)}));
  };
  auto first = makeStrip(kCloudFile, {w / 2, 0}, 20, "cloudSp1");
  const float cloudY = first->getContentSize().height / 2;
  // The height is known only once the picture is loaded, so the strip is made at y 0 and then
  // raised to rest on the lower edge.
  first->setPositionY(cloudY);
  auto second = makeStrip(kCloudFile, {1.5f * w, cloudY}, 20, "cloudSp2");
  first->runAction(cloudDrift());
  second->runAction(cloudDrift());
  _cloudFirst = first;
  _cloudSecond = second;
  auto starFirst = makeStrip(kStarFile, {w / 2, 0}, 19, "star1");
  const float starY = h - starFirst->getContentSize().height / 2;
  starFirst->setPositionY(starY);
  _starFirst = starFirst;
  _starSecond = makeStrip(kStarFile, {1.5f * w, starY}, 19, "star2");

  if (plane) {
    if (eng::Node* propeller = plane->getChildByName("AirPlane_2_3")) propeller->runAction(pulse(0.2f));
    _exhaust = eng::ParticleSystem::create("Par/AirPlane/airFly.plist");
    _exhaust->setPosition(-370.f, plane->getContentSize().height / 2);
    plane->addChild(_exhaust, 1);
  }
  // An emitter left from before is taken off the layer first, because replacing the pointer alone
  // would leave it running there.
  if (_skyParticle) _skyParticle->removeFromParent();
  _skyParticle = eng::ParticleSystem::create("Par/saoAir.plist");
  _skyParticle->setPosVar({w, h});
  _skyParticle->setLife(1.f);
  _skyParticle->setTotalParticles(15);
  _skyParticle->setPosition(w / 2, h / 2);
  addChild(_skyParticle, 19);

  createCandy();
  createBird();
  createFuel();
}

// Candies start right of the screen, five widths apart, so they come in one after another. With a
// screen 1000 wide and a candy 60 wide, number 2 starts at 1000 + 130 + 600 = 1730. The height
// lies between 200 and h - 100: for h = 640 a random 0.5 gives 200 + 0.5 * 340 = 370.
Vec2 AriPlane::candyStart(int i, float contentWidth) const {
  const float h = _visibleSize.height;
  const float y = 200.f + eng::random01() * ((h - 100.f) - 200.f);
  return {_visibleSize.width + 130.f + static_cast<float>(i) * contentWidth * 5.f, y};
}

Vec2 AriPlane::birdStart(int i, float contentWidth) const {
  // Divides the height and so gives a half, a third or a quarter of it: for h = 600 that is 300,
  // 200 or 150.
  const float k = static_cast<float>(eng::randomInt(2, 4));
  return {_visibleSize.width + 130.f + static_cast<float>(i) * contentWidth * 5.f, _visibleSize.height / k};
}

void AriPlane::createCandy() {
  eng::Node* stage = rootChild("NodePlay");
  if (!stage) return;
  for (int i = 0; i < kCandyCount; ++i) {
    const int kind = eng::randomInt(1, 3);
    const std::string name = "candy" + std::to_string(kind);
    auto candy = eng::Sprite::create("SmallGame/AirPlane/" + name + ".png");
    candy->setPosition(candyStart(i, candy->getContentSize().width));
    stage->addChild(candy, 10);
    _listCandy.push_back(candy);
    candy->setName(name);
    // The tag is the candy's index in _listCandy as long as the list was empty at the start.
    candy->setTag(i);
    // Three actions run side by side: drift, spin and pulse. The drift is 150 units a second, the
    // same as kCloudSpeed.
    candy->runAction(RepeatForever::create(MoveBy::create(10.f, {-1500, 0})));
    candy->runAction(RepeatForever::create(eng::RotateBy::create(2.f, 130.f)));
    candy->runAction(pulse(0.4f));
  }
}

void AriPlane::createBird() {
  eng::Node* stage = rootChild("NodePlay");
  if (!stage) return;
  // Counts from 1 because the skins are named b1 to b5; the tags subtract 1 and so run from 0 to
  // 4.
  for (int i = 1; i <= kBirdCount; ++i) {
    const int r = eng::randomInt(1, 3);
    auto bird = eng::Sprite::create("Home/white2.png");
    const eng::Size size = bird->getContentSize();
    // The first places do not come from birdStart: the height is one, two or three fifths of the
    // screen, so r = 2 with h = 600 gives 240.
    bird->setPosition(_visibleSize.width + 150.f + static_cast<float>(i) * size.width * 4.f,
                      0.2f * _visibleSize.height * static_cast<float>(r));
    stage->addChild(bird, 10, i - 1);
    _listBird.push_back(bird);
    auto fly = RepeatForever::create(MoveBy::create(10.f, {-1700, 0}));
    // The tag lets this move be found apart from the bird's other actions.
    fly->setTag(i - 1);
    bird->runAction(fly);
    auto skeleton = eng::SkeletonAnimation::createWithJsonFile("res/Spine/trim(1).json", "res/Spine/trim(1).atlas", 1.f);
    skeleton->setSkin("b" + std::to_string(i));
    skeleton->setPosition(size.width / 2, size.height / 2);
    skeleton->setAnimation(0, "fly", true);
    // The skeleton is a child at the sprite's middle, so moving the sprite carries it along.
    bird->addChild(skeleton, 2, "birdSA");
    _listBirdSkeleton.push_back(skeleton);
  }
}

void AriPlane::createFuel() {
  auto gauge = eng::Sprite::create("SmallGame/AirPlane/fuelTb.png");
  const eng::Size size = gauge->getContentSize();
  gauge->setPosition(_visibleSize.width / 2, _visibleSize.height - size.height / 2);
  // With both cascades on, fading or tinting the gauge also affects the bar and the border inside
  // it.
  gauge->setCascadeOpacityEnabled(true);
  gauge->setCascadeColorEnabled(true);
  addChild(gauge, 100, "FUEL");
  auto border = eng::Sprite::create("SmallGame/AirPlane/fuel_boder.png");
  border->setPosition(size.width / 2, size.height / 2);
  // The border blinks all the time; drainFuel only shows or hides it. It finds the border by the
  // name "Boder" through the bar's parent, so the name and the shared parent must stay.
  border->runAction(
      RepeatForever::create(Sequence::create({eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f)})));
  gauge->addChild(border, 100, "Boder");
  auto bar = eng::ui::LoadingBar::create("SmallGame/AirPlane/fuel.png", 100.f);
  bar->setPosition(size.width / 2, size.height / 2);
  gauge->addChild(bar, 99, "LoadingBar");
  _fuelBar = bar;
}

void AriPlane::createBtnEndFight() {
  auto button = eng::Sprite::create("SmallGame/AirPlane/btnEndFight.png");
  const eng::Size size = button->getContentSize();
  // In the top-right corner, far enough in that its pulse (to 1.05 times)
  // stays on the screen.
  const float inset = kButtonPulse * size.width / 2;
  // For a button 200 wide the inset is 5, so its middle is 105 from the right edge. At 1.05 times
  // its size half the width is also 105, and it just touches the edge.
  button->setPosition(_visibleSize.width - size.width / 2 - inset, _visibleSize.height - size.height / 2 - inset);
  button->runAction(eng::Repeat::create(Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f)}), 3));
  button->runAction(pulse(0.3f));
  addChild(button, 0, "spriteEF");
  // The clone shares onFlyTouchBegan with the sky; there the name "spriteEF" tells the two apart.
  dispatcher()->addEventListenerWithSceneGraphPriority(_flyListener->clone(), button);
}

bool AriPlane::onFlyTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (!passengers::touchIsOn(touch, target)) return false;
  AudioManager::playEffect(passengers::kClickSound);
  if (target->getName() == "spriteEF") {
    // The sky stops listening before the landing starts, so later taps cannot flap the plane. The
    // button itself is moved out to the left.
    if (eng::Node* sky = rootChild("NodePlay/sky_2")) dispatcher()->pauseEventListenersForTarget(sky);
    target->setScale(1.5f);
    target->setPosition(-_visibleSize.width / 2, 0);
    goEndFight();
    eng::log("go end");
  } else {
    flap();
    eng::log("Click");
  }
  return true;
}

void AriPlane::flap() {
  // The sequence runs on node2, which has faded but is still in the scene. On the plane it would
  // be ended by its own stopAllActions, and the sinking would not start again.
  eng::Node* timer = rootChild("node2");
  if (!timer) return;
  // The plane is looked up at each step: the flight stage may be gone by then.
  timer->runAction(Sequence::create({CallFunc::create([this] {
                                       if (eng::Node* plane = getSmallPlane()) {
                                         plane->stopAllActions();
                                         // Rises 60 units in 0.2 s; sinking at 100 a second uses
                                         // that up again in 0.6 s.
                                         plane->runAction(MoveBy::create(0.2f, {0, 60}));
                                       }
                                     }),
                                     DelayTime::create(0.2f), CallFunc::create([this] {
                                       if (eng::Node* plane = getSmallPlane()) sinkForever(plane);
                                     })}));
}

void AriPlane::update(float dt) {
  if (!_isFlying) return;
  scrollStrips(dt);
  drainFuel(dt);
  if (!_isFlying) return;  // the fuel ran out: the landing has begun
  if (eng::Node* plane = getSmallPlane()) {
    // The limits are applied before the hit checks, so these see the corrected position. For h =
    // 640 the plane stays between 100 and 490.
    const float top = _visibleSize.height - kBelowTop;
    if (plane->getPositionY() < kLowest) plane->setPositionY(kLowest);
    if (plane->getPositionY() > top) plane->setPositionY(top);
  }
  checkCandies();
  checkBirds();
}

void AriPlane::scrollStrips(float dt) {
  for (eng::Sprite* strip : {_cloudFirst, _cloudSecond}) strip->setPositionX(strip->getPositionX() - kCloudSpeed * dt);
  // The position is the strip's middle, so below minus half its width it has left the screen
  // entirely. The second strip then becomes the first, and a new one is set one strip width to its
  // right. Both now bear the name "cloudSp2", so tell them apart by pointer.
  if (_cloudFirst->getPositionX() < -_cloudFirst->getContentSize().width / 2) {
    _cloudFirst->removeFromParent();
    _cloudFirst = _cloudSecond;
    const eng::Size size = _cloudFirst->getContentSize();
    _cloudSecond = makeStrip(kCloudFile, {_cloudFirst->getPositionX() + size.width, size.height / 2}, 20, "cloudSp2");
  }
  for (eng::Sprite* strip : {_starFirst, _starSecond}) strip->setPositionX(strip->getPositionX() - kStarSpeed * dt);
  if (_starFirst->getPositionX() < -_starFirst->getContentSize().width / 2) {
    _starFirst->removeFromParent();
    _starFirst = _starSecond;
    const float y = _visibleSize.height - _starFirst->getContentSize().height / 2;
    // Placed by the screen, not by the other strip: if a strip is as wide as the screen, the first
    // leaves at -w/2, the second then stands at w/2, and 1.5 w joins on to it.
    _starSecond = makeStrip(kStarFile, {1.5f * _visibleSize.width, y}, 19, "star2");
  }
}

// Keeps the bar in step with _fuel. The value is not limited here; drainFuel brings an excess back
// to kFullFuel.
void AriPlane::setFuel(float fuel) {
  _fuel = fuel;
  if (_fuelBar) _fuelBar->setPercent(_fuel);
}

void AriPlane::drainFuel(float dt) {
  // Per second, so that a flight lasts as long on any frame rate.
  setFuel(_fuel - kFuelDrainPerSecond * dt);
  eng::Node* border = _fuelBar ? _fuelBar->getParent()->getChildByName("Boder") : nullptr;
  // From full, without candies or birds, the fuel lasts 100 / 2.5 = 40 seconds. The border shows
  // below 50 and hides above it. At exactly 100, 50 or 0 no branch applies and the border stays as
  // it was; the landing starts only once the fuel is below 0.
  if (_fuel > kFullFuel) {
    _fuel = kFullFuel;
  } else if (_fuel > 0 && _fuel < 50) {
    if (border) border->setVisible(true);
  } else if (_fuel > 50 && _fuel < kFullFuel) {
    if (border) border->setVisible(false);
  } else if (_fuel < 0) {
    goEndFight();
  }
}
