/*
 * Plays the stage from the airliner's arrival to its take-off, mostly as timed action sequences
 * whose callbacks start the next step. The touch listener is prepared before the scene is loaded,
 * because the passengers are given it as they are created. Drags are refused until the roll-in
 * ends and sets _touchOn. A passenger dropped on the door boards; any other drop sends it back to
 * the place stored under its tag. The third boarding leads to goFight, which ends by handing over
 * to the flight.
 */
#include "game/games/transport/AriPlane.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Passengers.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::Sequence;
using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/music_air.mp3";
constexpr const char* kSceneFile = "res/GameSmallScene/%s.csb";
// The airliner's sound as it rolls in and as it takes off.
constexpr const char* kAirlinerSound = "Music/AirPlane/AIRlanding.mp3";
// How far each seated figure walks from the door to its seat, and how far
// it sits down, by passenger tag; turned about, it is 0.7 times as big.
constexpr Vec2 kSeatWalk[] = {{-265.f, -30.f}, {-375.f, -10.f}, {-145.f, -20.f}};
constexpr float kSeatedScale = -0.7f;

}  // namespace

eng::Node* AriPlane::rootChild(const char* path) const { return passengers::nodeAt(_root, path, "AriPlane"); }

// Looked up afresh on each call and not cached, so a stage removed in the meantime gives null and
// not a dangling pointer.
eng::Node* AriPlane::getSmallPlane() const {
  eng::Node* stage = _root ? _root->getChildByName("NodePlay") : nullptr;
  return stage ? stage->getChildByName("AirPlane_0") : nullptr;
}

bool AriPlane::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  _touchListener = eng::EventListenerTouchOneByOne::create();
  // A touch taken by one passenger goes no further, so passengers standing close together are not
  // dragged at once.
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  _touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  _touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  _touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };

  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // This has to come before play2d, or it would silence the new music as well.
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  AudioManager::getInstance()->createHomeBtn(this);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());

  ariPlaneGame();
  // Frames tick from now on, but update returns at once until activeFlappyAP sets _isFlying.
  scheduleUpdate();
  return true;
}

void AriPlane::ariPlaneGame() {
  AudioManager::strVehicleChoose = "AirPlane";
  _root = passengers::loadScene(this, passengers::formatted(kSceneFile, AudioManager::strVehicleChoose), kRootTag,
                                _visibleSize);
  passengers::stretchToScreen(rootChild("node1/sky_1"), _visibleSize);
  passengers::stretchToScreen(rootChild("node2/sky_1"), _visibleSize);
  // The flight's heights (the plane between 100 and h - 150, candies up to
  // h - 100, birds at fifths of h) are the screen's: the flight stage lies
  // on the layer's own space, and its sky is centred on the screen, on
  // tall phones and tablets alike.
  if (eng::Node* stage = rootChild("NodePlay")) {
    // The screen's origin expressed in _root's space cancels _root's own offset. With an unscaled
    // _root at (0, 100), the stage is put at (0, -100) and so begins at the screen's corner.
    stage->setPosition(_root->convertToNodeSpace(Vec2{0, 0}));
    if (eng::Node* sky = stage->getChildByName("sky_2")) sky->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
  }

  // The airliner moves from 0.5 s to 3.5 s; at 3.8 s the sound stops, the stairs come down and
  // addListener opens the touches. The callbacks take no time, so the stairs are still moving when
  // the first drag is allowed.
  if (eng::Node* airliner = rootChild("AirPlane"))
    airliner->runAction(Sequence::create(
        {CallFunc::create([this] { _soundId = AudioManager::playEffect(kAirlinerSound); }), DelayTime::create(0.5f),
         MoveBy::create(3.f, {0.8f * _visibleSize.width, 0}), DelayTime::create(0.3f),
         CallFunc::create([this] { eng::AudioEngine::getInstance()->stop(_soundId); }),
         CallFunc::create([this] {
           // Lowered by 50 here; goFight raises them by the same 50 before hiding them.
           if (eng::Node* stairs = rootChild("AirPlane/stairs_15")) {
             stairs->setVisible(true);
             stairs->runAction(MoveBy::create(0.3f, {0, -50}));
           }
         }),
         CallFunc::create([this] { addListener(); })}));
  // The passengers are there while the airliner still rolls in, which is why onTouchBegan also
  // asks for _touchOn.
  passengers::create(this, kGuestZ, _visibleSize, _touchListener, _listGuest, _listGuestPos);
}

void AriPlane::addListener() {
  _touchOn = true;
  // The door only fades and stays in the scene, since it is still the target that drops are tested
  // against.
  if (eng::Node* door = rootChild("AirPlane/Door"))
    door->runAction(Sequence::create({DelayTime::create(0.2f), eng::FadeOut::create(0.3f)}));
}

bool AriPlane::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  if (!passengers::touchIsOn(touch, guest) || !_touchOn || _gameWon) return false;
  AudioManager::playEffect(passengers::kClickSound);
  return true;
}

void AriPlane::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  passengers::follow(event->getCurrentTarget(), touch, kHeldGuestZ);
}

void AriPlane::onTouchEnded(eng::Touch*, eng::Event* event) {
  auto* guest = static_cast<eng::Sprite*>(event->getCurrentTarget());
  // Undoes the height given by onTouchMoved. It is done before the door test, so that a boarding
  // passenger drops back as well.
  guest->setLocalZOrder(kGuestZ);
  if (nodeIntersectsNode(guest, rootChild("AirPlane/Door"))) {
    board(guest);
    return;
  }
  eng::log("Not collided");
  // The tag is the index into _listGuestPos, and in board into kSeatWalk, which has three entries;
  // tags must therefore stay within 0 to 2.
  passengers::putBack(guest, kGuestZ, _listGuestPos[static_cast<size_t>(guest->getTag())]);
}

// The door is not tested here: a cancelled touch does not board, even above the door.
void AriPlane::onTouchCancelled(eng::Touch*, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  passengers::putBack(guest, kGuestZ, _listGuestPos[static_cast<size_t>(guest->getTag())]);
}

void AriPlane::board(eng::Sprite* guest) {
  // Counts calls, not different passengers, so each passenger must come here once. Testing for
  // exactly 3 starts the take-off a single time, after 1.5 s.
  ++_rightCount;
  passengers::boardVehicle(this, guest, rootChild("AirPlane"), rootChild("AirPlane/Door"), _particle,
                           kSeatWalk[static_cast<size_t>(guest->getTag())], kSeatedScale);
  if (_rightCount == 3)
    _root->runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { goFight(); })}));
}

bool AriPlane::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

// Several nodes run their own sequences on one common clock, so a changed delay here must be
// matched in the others. The stairs are hidden at 0.5 s, just when the door starts to fade back
// in.
void AriPlane::goFight() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  if (eng::Node* stairs = rootChild("AirPlane/stairs_15"))
    stairs->runAction(Sequence::create({MoveBy::create(0.3f, {0, 50}), DelayTime::create(0.2f), eng::Hide::create()}));
  if (eng::Node* door = rootChild("AirPlane/Door"))
    door->runAction(Sequence::create({DelayTime::create(0.5f), eng::FadeIn::create(0.3f)}));
  // The wheels go up between 5 s and 6 s, after the climb has begun at 4.2 s.
  for (const char* wheel : {"AirPlane/AirPlane_8_8", "AirPlane/AirPlane_8_8_0"})
    if (eng::Node* node = rootChild(wheel))
      node->runAction(Sequence::create({DelayTime::create(5.f), MoveBy::create(1.f, {0, 85})}));
  if (eng::Node* airliner = rootChild("AirPlane")) {
    airliner->runAction(Sequence::create(
        {CallFunc::create([this] { _soundId = AudioManager::playEffect(kAirlinerSound); }), DelayTime::create(2.f),
         MoveBy::create(2.f, {70, 0}), DelayTime::create(0.2f), eng::MoveTo::create(10.f, {1.5f * w, 0.75f * h})}));
    // Runs beside the sequence above, from 3 s to 13 s. The negative angle turns anticlockwise,
    // which lifts the nose of a plane flying to the right.
    airliner->runAction(Sequence::create({DelayTime::create(3.f), eng::RotateBy::create(10.f, -20.f)}));
  }
  for (const char* half : {"node1", "node2"})
    if (eng::Node* node = rootChild(half))
      node->runAction(Sequence::create({DelayTime::create(3.f), MoveBy::create(10.f, {-w, 0})}));
  // At 12 s the climb has run 7.8 of its 10 seconds, so the airliner fades out while still moving.
  // The flight starts at 12.3 s, once NodePlay has faded in, and depends on that node being found.
  _root->runAction(Sequence::create({DelayTime::create(12.f), CallFunc::create([this] {
                                       for (const char* path : {"AirPlane", "node1", "node2"})
                                         if (eng::Node* node = rootChild(path)) node->runAction(eng::FadeOut::create(0.5f));
                                       if (eng::Node* stage = rootChild("NodePlay"))
                                         stage->runAction(Sequence::create(
                                             {eng::FadeIn::create(0.3f), CallFunc::create([this] { activeFlappyAP(); })}));
                                     })}));
}
