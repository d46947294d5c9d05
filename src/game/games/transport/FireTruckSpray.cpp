// The fire truck's cannon, water jet, fires and end.

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/RescueKit.h"

namespace {

constexpr const char* kClick = "Music/click.mp3";
constexpr const char* kWaterSound = "Music/FireTruck/Water.mp3";
constexpr const char* kWinSound = "Music/Right.mp3";
constexpr int kHeldJetZ = 102;
constexpr int kWinZ = 500;

}  // namespace

// An exact match works because sprayOver sets a fire to kOutOpacity as soon as it reaches
// kOutBelow, so a fading fire never passes through 70 while still burning.
bool FireTruck::isOut(const eng::Node* fire) { return fire->getOpacity() == kOutOpacity; }

bool FireTruck::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

// Serves both the cannon and the jet's grip; the event's current target tells which one was
// touched. Returning false leaves the touch unclaimed, so no move or end follows for it here.
bool FireTruck::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (!target || !rescue::touches(target, touch->getLocation())) return false;
  eng::log("LISTERNER CLICKED !");
  if (!_touchOn || _gameWon) return false;
  if (_particle2) _particle2->setVisible(true);
  if (target == _cannon) tapCannon();
  if (target->getTag() == kJetTag) startWater();
  return true;
}

void FireTruck::tapCannon() {
  _cannonTapped = true;
  eng::AudioEngine::getInstance()->stop(_runSoundId);
  AudioManager::playEffect(kClick);
  _root->runAction(eng::ScaleTo::create(2.f, kZoom));
  AudioManager::getInstance()->removeGuideClick(kHintKey, this);
  // The jet starts half a second after the zoom and rises for 2 s, so it stands 2.5 s after the
  // tap, half a second after the zoom has finished.
  _waterJet->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.5f), eng::MoveTo::create(2.f, {_visibleSize.width / 2, _visibleSize.height / 5})}));
  // The grip gets its own copy of the listener, so clearing the cannon's listeners below leaves
  // the grip's in place.
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener->clone(), _jetGrip);
  // The cannon's listener goes within its own touch, so that touch never
  // ends for it: the spray it showed is hidden here, until the jet is held.
  eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(_cannon);
  if (_particle2) _particle2->setVisible(false);
  _cannon->runAction(eng::FadeOut::create(0.5f));
}

void FireTruck::startWater() {
  eng::log("phun NUOC");
  // The old loop must stop before its id is overwritten, or nothing could stop it later.
  eng::AudioEngine::getInstance()->stop(_waterSoundId);
  _waterSoundId = rescue::playLoop(kWaterSound);
}

void FireTruck::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (!_touchOn || !target || target == _cannon) return;
  _waterJet->setLocalZOrder(kHeldJetZ);
  _waterJet->setPosition(_waterJet->getPosition() + touch->getDelta());
  if (_particle2) _particle2->setVisible(true);
  // The limits come before the hit test, so fires are tested against where the jet really ends up.
  // Several fires under the water at once each lose opacity in the same move.
  keepJetInField();
  for (eng::Sprite* fire : _listDamChay)
    if (nodeIntersectsNode(fire, _hitBox)) sprayOver(fire);
}

// Clamps the jet's position, not the finger's. On a 1280 by 720 view, x stays within 100 to 1180
// and y within -330 to 250. The lower limits are applied last, so they win if a small view makes
// the ranges cross.
void FireTruck::keepJetInField() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  eng::Vec2 at = _waterJet->getPosition();
  if (at.y > h - 470) at.y = h - 470;
  if (at.x > w - 100) at.x = w - 100;
  if (at.y < -330) at.y = -330;
  if (at.x < 100) at.x = 100;
  _waterJet->setPosition(at);
}

void FireTruck::sprayOver(eng::Sprite* fire) {
  // The floor of 0 keeps the subtraction from wrapping round in the 8-bit opacity. A fire at 82
  // drops to 79 and so goes out at 70; a further hit gives 67, which is set back to 70.
  fire->setOpacity(static_cast<uint8_t>(std::max(0, fire->getOpacity() - kOpacityPerMove)));
  fire->runAction(eng::ScaleBy::create(0.3f, 0.98f));
  if (fire->getScale() < 0.7f) fire->setScale(0.7f);
  if (fire->getOpacity() <= kOutBelow) {
    fire->setOpacity(kOutOpacity);
    fire->setVisible(false);
  }
  eng::log("WWWWWWWWWWW %i", fire->getOpacity());
}

// The water sound stops even when touches are off. The win is tested only here, so the last fire
// going out does not end the game until the finger lifts.
void FireTruck::onTouchEnded(eng::Touch*, eng::Event*) {
  eng::AudioEngine::getInstance()->stop(_waterSoundId);
  if (!_touchOn) return;
  if (_particle2) _particle2->setVisible(false);
  isWin();
}

void FireTruck::isWin() {
  // The count check matters because all_of is true for an empty list, which would otherwise win
  // with no fires lit.
  if (_gameWon || _listDamChay.size() != kFireCount) return;
  if (!std::all_of(_listDamChay.begin(), _listDamChay.end(), [](const eng::Sprite* f) { return isOut(f); }))
    return;
  _gameWon = true;
  if (_particle2) _particle2->removeFromParent();
  // Clearing the pointer makes the null checks in the touch handlers skip the removed spray.
  _particle2 = nullptr;
  if (_winParticle) _winParticle->removeFromParent();
  const float w = _visibleSize.width, h = _visibleSize.height;
  _winParticle = eng::ParticleSystem::create("Par/FireTruck/parHardSmall.plist");
  _winParticle->setTotalParticles(100);
  _winParticle->setPosVar({w, h});
  _winParticle->setLife(0.4f);
  _winParticle->setStartSize(15.f);
  _winParticle->setEndSize(10.f);
  _winParticle->setEndSizeVar(15.f);
  _winParticle->setPosition(w / 2, h / 2);
  addChild(_winParticle, kWinZ);

  _root->runAction(eng::ScaleTo::create(2.f, 1.f));
  if (_truck) {
    const float y = _truck->getContentSize().height / 2 + 40;
    // The truck waits 4 s, twice the length of the zoom back, then turns its wheels and drives for
    // 4 s to one and a half screen widths, arriving 8 s after the win.
    _truck->runAction(eng::Sequence::create({eng::DelayTime::create(4.f), eng::CallFunc::create([this] { setRotate(); }),
                                             eng::MoveTo::create(4.f, {1.5f * w, y})}));
  }
  _waterJet->runAction(eng::FadeOut::create(0.5f));
  // The game takes no touch of its own from here on; the end layer brings
  // its own buttons.
  eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(_jetGrip);
  _endBursts.start(this, _root);
  AudioManager::playEffect(kWinSound);
}
