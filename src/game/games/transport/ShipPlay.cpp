// The fishing game's rules: a tap on a fish throws the claw, the claw's
// contact hooks the fish, the per-frame step brings back empty throws and
// sends delivered fish to the table, where they are counted.

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/FishKinds.h"
#include "game/games/transport/RopeAim.h"
#include "game/games/transport/Ship.h"
#include "game/games/transport/ShipScript.h"

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kWinSound = "Music/Right.mp3";
constexpr const char* kEndBursts = "Par/FireTruck/parEndGame.plist";
constexpr int kTappedFishZOrder = 102;
constexpr int kFlyingFishZOrder = 100;
constexpr int kBurstZOrder = 500;
constexpr eng::Size kFishBodySize{400, 30};
// A throw turns back this far beyond the tapped point.
constexpr float kThrowSlack = 200.f;

// Three steps of 0.1 s through a*base, b*base and base.
eng::RefPtr<eng::Action> pulse(float base, float a, float b) {
  return eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, a * base), eng::ScaleTo::create(0.1f, b * base), eng::ScaleTo::create(0.1f, base)});
}

}  // namespace

std::unique_ptr<ChildScript> Ship::createChildScript() { return std::make_unique<ShipScript>(this); }

int Ship::getCount(const std::string& kind) const {
  auto it = _counts.find(kind);
  return it == _counts.end() ? 0 : it->second;
}

eng::ui::TextBMFont* Ship::labelOf(const std::string& kind) const {
  auto it = _labels.find(kind);
  return it == _labels.end() ? nullptr : it->second;
}

bool Ship::onFishTouchBegan(eng::Touch* touch, eng::Event* event) {
  auto* fish = dynamic_cast<FishSpBody*>(event->getCurrentTarget());
  if (!fish || _won || _fisher->isRopeChanging()) return false;
  const eng::Vec2 local = fish->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = fish->getContentSize();
  if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;

  fish->stopAllActions();  // it stops swimming and waits for the claw
  fish->setLocalZOrder(kTappedFishZOrder);
  AudioManager::playEffect(kClickSound);
  const float base = fish->getBaseScale();
  fish->setScale(base);
  fish->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::ScaleTo::create(0.4f, 1.05f * base),
      eng::ScaleTo::create(0.4f, 0.95f * base),
      eng::ScaleTo::create(0.4f, base),
  })));
  eng::RefPtr<eng::PhysicsBody> body = eng::PhysicsBody::createEdgeBox(kFishBodySize, {}, 1.f);
  body->setCategoryBitmask(Fisher::kClawBitmask);
  body->setCollisionBitmask(Fisher::kClawBitmask);
  body->setContactTestBitmask(Fisher::kClawBitmask);
  body->setTag(kFishBodyTag);
  fish->setPhysicsBody(nullptr);
  fish->setPhysicsBody(body);
  eng::log("CLICK FisH BODY");

  // Aim from the rope's pivot at the tap, both in the ship's space.
  _fisher->stopShakeActions();
  AudioManager::touchScreenPos = _ship->convertToNodeSpace(touch->getLocation());
  const eng::Vec2 pivot = _fisher->pivotIn(_ship);
  _fisher->acRotate(0.001f, ropeRotationTowards(pivot, AudioManager::touchScreenPos));
  _fisher->runRopeThrow();
  AudioManager::heighRopeTouch = pivot.distance(AudioManager::touchScreenPos) + kThrowSlack;
  eng::log("AudioManager::heighRopeTouch: %f", static_cast<double>(AudioManager::heighRopeTouch));
  return true;
}

bool Ship::onContactBegin(eng::PhysicsContact& contact) {
  eng::Node* claw = _fisher->getClaw();
  eng::Node* a = contact.getNodeA();
  eng::Node* b = contact.getNodeB();
  eng::Node* other = a == claw ? b : (b == claw ? a : nullptr);
  if (!other) return true;  // not the claw's contact
  // One catch per throw: once a fish is on the line, or the rope is on its
  // way back, the claw touches nothing more.
  if (_fisher->hasFish() || _fisher->isReeling() || !_fisher->isRopeChanging()) return false;

  const std::string name = other->getName();
  if (name.substr(0, name.find('_')) == "fish") {
    eng::log("Keo TRUNG");
    auto* fish = dynamic_cast<FishSpBody*>(other);
    if (fish) AudioManager::fishScale = fish->getBaseScale();  // the claw shows the fish it caught
    _fisher->addFish(name);
    _caughtName = name;
    _fisher->ctMount(true);
    for (auto it = _listFish.begin(); it != _listFish.end(); ++it) {
      if (it->get() != other) continue;
      eng::RefPtr<FishSpBody> keep = *it;  // alive until this call returns
      _listFish.erase(it);
      keep->removeFromParent();
      break;
    }
    eng::log("Keo TRUNG: %s", name.c_str());
  } else {
    eng::log("Keo runRopePull");
  }
  _fisher->runRopePull();
  // The claw passes through: it is the rope, not a collision, that moves it.
  return false;
}

void Ship::update(float) {
  if (_remaining == 0 && !_won) isWin();
  if (AudioManager::heighOverRope) {
    // A throw that caught nothing comes back.
    AudioManager::heighOverRope = false;
    _fisher->runRopePull();
  }
  if (AudioManager::pullDone) {
    AudioManager::pullDone = false;
    eng::log("keo xong");
    // The kind is taken now: another catch during the jump must not change it.
    jumpToTable(_caughtName);
  }
}

void Ship::jumpToTable(const std::string& kind) {
  const FishKind* fishKind = findFishKind(kind);
  eng::Node* place = _table->getChildByName(kind);
  if (!fishKind || !place) {
    eng::log("Ship: no table place for %s; the fish is counted at once", kind.c_str());
    changeRight(kind);
    return;
  }
  _flyImage = fishKind->image;
  eng::RefPtr<eng::Sprite> flying = eng::Sprite::create(_flyImage);
  flying->setPosition(convertToNodeSpace(_ship->getParent()->convertToWorldSpace(_ship->getPosition())));
  addChild(flying, kFlyingFishZOrder);
  const eng::Vec2 target = convertToNodeSpace(_table->convertToWorldSpace(place->getPosition()));
  ++_jumpsInFlight;
  flying->runAction(eng::Sequence::create({
      eng::Spawn::create({eng::JumpTo::create(1.f, target, _jumpHeight, 2), eng::ScaleTo::create(1.f, 0.6f)}),
      eng::DelayTime::create(0.01f),
      eng::FadeOut::create(0.1f),
      eng::DelayTime::create(0.1f),
      eng::CallFunc::create([this, kind]() {
        eng::log("XOA");
        AudioManager::playEffect(kClickSound);
        --_jumpsInFlight;
        changeRight(kind);
      }),
      eng::RemoveSelf::create(),
  }));
}

void Ship::changeRight(const std::string& kind) {
  if (eng::Node* place = _table->getChildByName(kind)) {
    place->stopAllActions();
    place->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 0.55f), eng::ScaleTo::create(0.1f, 0.65f), eng::ScaleTo::create(0.1f, 0.6f)}));
  }
  const int count = ++_counts[kind];
  if (_remaining > 0) --_remaining;
  if (_lblTotal) _lblTotal->setString(std::to_string(_remaining));
  if (eng::ui::TextBMFont* label = labelOf(kind)) {
    label->setString(std::to_string(count));
    label->stopAllActions();
    label->runAction(pulse(_labelScales[kind], 0.95f, 1.05f));
  }
}

void Ship::isWin() {
  _won = true;
  // No fish answers a tap any more.
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const auto& fish : _listFish) dispatcher->removeEventListenersForTarget(fish.get());
  AudioManager::playEffect(kWinSound);
  _root->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this]() { dropEndBursts(); })})));
  runAction(eng::Sequence::create({eng::DelayTime::create(kEndLayerDelay), eng::CallFunc::create([this]() {
                                     _root->stopAllActions();
                                     AudioManager::getInstance()->createEndGame(this);
                                   })}));
}

void Ship::dropEndBursts() {
  const int w = static_cast<int>(_visibleSize.width);
  const int h = static_cast<int>(_visibleSize.height);
  for (int i = 0; i < 2; ++i) {
    eng::RefPtr<eng::ParticleSystem> burst = eng::ParticleSystem::create(kEndBursts);
    if (!burst) return;
    const float x = static_cast<float>(eng::randomInt(300, w - 300));
    const float y = static_cast<float>(eng::randomInt(200, h - 200));
    burst->setPosition({x, y});
    burst->setGravity({0, -static_cast<float>(eng::randomInt(1, 1200))});
    addChild(burst, kBurstZOrder);
    _particles.push_back(burst);
  }
}
