// The airplane game's landing and end.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Passengers.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveBy;
using eng::MoveTo;
using eng::Sequence;

// Sets the whole landing going in one call, as actions timed from this moment: the play stage is
// gone at 0.5 s, node1 and node2 slide from 3 to 11 s, the airliner moves until 10.1 s and isWin
// follows at 12 s.
void AriPlane::goEndFight() {
  // The fuel can run out in the frame the button is tapped: one landing.
  if (_landingStarted) return;
  _landingStarted = true;
  const float w = _visibleSize.width, h = _visibleSize.height;
  // The stage stays for another half second, so its sky gives up its touch listeners first and a
  // late touch no longer reaches them.
  if (eng::Node* sky = rootChild("NodePlay/sky_2"))
    eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(sky);
  _isFlying = false;
  if (eng::Node* button = getChildByName("spriteEF")) {
    button->stopAllActions();
    button->setVisible(false);
    button->setPosition(1.5f * w, 0);
  }
  if (_skyParticle) _skyParticle->removeFromParent();
  for (eng::Node* node : {static_cast<eng::Node*>(_cloudFirst), static_cast<eng::Node*>(_cloudSecond),
                          static_cast<eng::Node*>(_starFirst), static_cast<eng::Node*>(_starSecond),
                          getChildByName("FUEL")})
    if (node) node->runAction(eng::FadeOut::create(0.5f));

  for (const char* path : {"node1", "node2", "AirPlane"})
    if (eng::Node* node = rootChild(path)) node->runAction(eng::FadeIn::create(0.5f));
  if (eng::Node* stage = rootChild("NodePlay")) {
    // The candies and birds go with the stage.
    stage->runAction(Sequence::create({eng::FadeIn::create(0.4f), DelayTime::create(0.1f), CallFunc::create([this] {
                                         // Emptied before the stage removes itself, so
                                         // checkCandies and checkBirds find nothing left to walk
                                         // through.
                                         _listCandy.clear();
                                         _listBird.clear();
                                         _listBirdSkeleton.clear();
                                         _exhaust.reset();
                                       }),
                                       eng::RemoveSelf::create()}));
  }
  eng::Node* airliner = rootChild("AirPlane");
  // On a 1000 by 600 screen the airliner goes from (-500, 600) to (300, 180) and then rolls on to
  // (700, 180).
  if (airliner) airliner->setPosition(-w / 2, h);
  // The 8 s slide below undoes this shift of one screen width, so both halves end where the scene
  // put them. The shift is over at 0.1 s, well before the slide starts at 3 s.
  for (const char* half : {"node1", "node2"})
    if (eng::Node* node = rootChild(half)) node->runAction(MoveBy::create(0.1f, {w, 0}));
  // The wheels come down between 5 and 6 s, before the airliner reaches its low point at 8 s.
  for (const char* wheel : {"AirPlane/AirPlane_8_8", "AirPlane/AirPlane_8_8_0"})
    if (eng::Node* node = rootChild(wheel))
      node->runAction(Sequence::create({DelayTime::create(5.f), MoveBy::create(1.f, {0, -85})}));
  if (airliner) {
    airliner->runAction(Sequence::create(
        {MoveTo::create(8.f, {0.3f * w, 0.3f * h}), DelayTime::create(0.1f), MoveTo::create(2.f, {0.7f * w, 0.3f * h})}));
    airliner->runAction(Sequence::create({DelayTime::create(2.f), eng::RotateBy::create(8.f, 20.f)}));
  }
  if (eng::Node* node = rootChild("node1"))
    node->runAction(Sequence::create({DelayTime::create(3.f), MoveBy::create(8.f, {-w, 0})}));
  // node2 also carries the end of the game: the change of sound and isWin are steps of its
  // sequence.
  if (eng::Node* node = rootChild("node2"))
    node->runAction(Sequence::create({DelayTime::create(3.f), CallFunc::create([this] {
                                        eng::AudioEngine* audio = eng::AudioEngine::getInstance();
                                        // The running sound has to stop before _soundId takes the
                                        // new id, or its own id would be lost.
                                        audio->stop(_soundId);
                                        _soundId = AudioManager::playEffect("Music/AirPlane/AIRTakeOff.mp3");
                                      }),
                                      MoveBy::create(8.f, {-w, 0}), DelayTime::create(1.f),
                                      CallFunc::create([this] { isWin(); })}));
}

void AriPlane::isWin() {
  _gameWon = true;
  AudioManager::playEffect(passengers::kRightSound);
  _endBursts.start(this, _root);
}
