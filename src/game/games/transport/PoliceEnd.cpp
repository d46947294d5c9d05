// The police chase at the station: the rabbit officer steps out with the
// fox, the child drags the pair into the station, and the end.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/EndBursts.h"
#include "game/games/transport/Police.h"
#include "game/games/transport/RescueKit.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

// Called from update's delayed step once the doors are open. It builds the escort like the other
// touch areas, a transparent picture carrying a skeleton, but gives it a listener of its own, so
// its drag does not pass through the shared touch handlers.
void Police::sendThefToPoliceHose() {
  _policeCar->clearTracks();
  _policeCar->setAnimation(0, "2d_wait_0char", false);

  auto escort = eng::Sprite::create("SmallGame/Loader/SandTruck2.png");
  escort->setOpacity(0);
  const float w = _visibleSize.width;
  escort->setPosition(w / 3, _stagePos.y + escort->getContentSize().height / 2);
  // The escort is a child of the layer and not of _world, so its position is on the screen and the
  // camera does not move it.
  addChild(escort, kEscortZ);
  _escort = escort;

  auto pair = eng::SkeletonAnimation::createWithJsonFile("SmallGame/Police/rabbit_fox_anim.json",
                                                         "SmallGame/Police/rabbit_fox_anim.atlas", 1.f);
  pair->setPosition(escort->getContentSize().width / 2, 0);
  pair->setOpacity(0);
  pair->runAction(eng::FadeIn::create(0.4f));
  // The pair walks on the spot until it is led into the station.
  pair->setAnimation(0, "walk", true);
  escort->addChild(pair);
  _rabbitFox = pair;

  // The hint blinks in rounds of 0.9 s until finalDrop hides it. A scene without this arrow is
  // played without the hint.
  if (eng::Node* arrow = _root->getChildByName("muiten_34")) {
    arrow->setVisible(true);
    arrow->setOpacity(0);
    arrow->runAction(eng::RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), eng::FadeIn::create(0.1f), eng::FadeOut::create(0.3f)})));
  }

  _escortListener = rescue::makeTouchListener(
      [this](eng::Touch* touch, eng::Event*) {
        // Any touch that reaches this listener first stops the camera, even one that misses the
        // escort, so the station stands still on the screen during the drag. After the win the
        // touch is refused.
        _world->stopAllActions();
        return !_gameWon && rescue::touches(_escort, touch->getLocation());
      },
      [this](eng::Touch* touch, eng::Event*) { _escort->setPosition(_escort->getPosition() + touch->getDelta()); },
      [this](eng::Touch*, eng::Event*) { finalDrop(); });
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_escortListener, escort);
}

void Police::finalDrop() {
  const float w = _visibleSize.width;
  const float y = _stagePos.y + _escort->getContentSize().height / 2;
  eng::Node* station = _root->getChildByName("police_14");
  // A missing station counts as a miss, so the pair goes back to its starting place and the child
  // can try again.
  if (station && nodeIntersectsNode(_escort, station)) {
    eng::log("aaa");
    _escort->setPosition(w / 3, y);
    _rabbitFox->clearTracks();
    AudioManager::playEffect("Music/Right.mp3");
    // One screen width to the left puts the pair out of sight without removing it. _escort stays
    // valid for the listener and for the scripted child, which reads the negative x as delivered.
    _escort->setPosition(-w, y);
    // The win waits for the bounce and 2 s more, so _gameWon is still false in that time.
    station->runAction(Sequence::create(
        {rescue::bounce(1.25f), DelayTime::create(2.f), CallFunc::create([this] { isWin(); })}));
    if (eng::Node* arrow = _root->getChildByName("muiten_34")) arrow->setVisible(false);
    return;
  }
  eng::log("bbb");
  AudioManager::playEffect("Music/click.mp3");
  _escort->setPosition(w / 3, y);
}

void Police::isWin() {
  _gameWon = true;
  eng::log("WIN");
  // Written as an endless loop, but controlEndGame stops _root's actions in the first round. The
  // bursts come 1.5 s after the win and the end follows at 6.5 s.
  _root->runAction(eng::RepeatForever::create(Sequence::create(
      {DelayTime::create(1.5f), CallFunc::create([this] { ranEndParticle(); }), DelayTime::create(5.f),
       CallFunc::create([this] { controlEndGame(); })})));
  _policeCar->clearTracks();
  _policeCar->setAnimation(0, "stand1char", false);
  // The tap count starts again for the new button, which now leads to driveOff.
  _carTapped = 0;
  makeCarButton(&Police::driveOff);
}

void Police::driveOff() {
  // With the camera still following, the car would stay in view; stopping it lets the car drive
  // out of the picture.
  _world->stopAllActions();
  eng::Sprite* car = getArea(kRearDoor);
  car->runAction(Sequence::create(
      {rescue::bounce(), DelayTime::create(0.5f),
       CallFunc::create([this] { _policeSoundId = AudioManager::playEffect("Music/Police/PoliceRun.mp3"); }),
       eng::MoveBy::create(3.5f, {1.4f * _visibleSize.width, 0})}));
  _policeCar->clearTracks();
  _policeCar->setAnimation(0, "run1char", true);
}

void Police::ranEndParticle() {
  const int w = static_cast<int>(_visibleSize.width), h = static_cast<int>(_visibleSize.height);
  // The margins keep both bursts away from the edges: on 1280 by 720, x lies in 300 to 980 and y
  // in 200 to 520. The ranges are in order only from a visible size of 600 by 400 upwards.
  const eng::Vec2 at1(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const eng::Vec2 at2(static_cast<float>(eng::randomInt(300, w - 300)), static_cast<float>(eng::randomInt(200, h - 200)));
  const int g1 = eng::randomInt(1, 1200), g2 = eng::randomInt(1, 1200);
  // The last pair leaves the layer before the pointers are replaced, so no more than one pair is
  // shown.
  if (_particle) _particle->removeFromParent();
  if (_particle2) _particle2->removeFromParent();
  _particle = eng::ParticleSystem::create(EndBursts::kBurstFile);
  _particle2 = eng::ParticleSystem::create(EndBursts::kBurstFile);
  addChild(_particle, kBurstZ);
  addChild(_particle2, kBurstZ);
  // The negative y pulls the sparks down, and each burst has its own random strength from 1 to
  // 1200.
  _particle->setGravity({0, static_cast<float>(-g1)});
  _particle->setPosition(at1);
  _particle2->setGravity({0, static_cast<float>(-g2)});
  _particle2->setPosition(at2);
}

void Police::controlEndGame() {
  // Called from a step of the loop on _root, this ends that loop so the end layer is made only
  // once.
  _root->stopAllActions();
  // Takes the tap button off the car along with its other children, so the car can't be sent off
  // under the end layer.
  _policeCar->removeAllChildren();
  AudioManager::getInstance()->createEndGame(this);
}
