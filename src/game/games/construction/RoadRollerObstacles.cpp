// The road roller's obstacles: the roller stops at the one of its lane,
// and nine pickaxe taps break it.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/games/construction/RoadRoller.h"
#include "game/games/construction/RoadRollerContent.h"

using namespace roadroller;

void RoadRoller::pauseLu(eng::Sprite* obstacle) {
  _blockedBy = obstacle;
  unschedule(kRollKey);
  setRollerWheelsTurning(false);
  // Disabling cancels a finger still on the button (driveTouched).
  setDriveEnabled(false);
}

// Only breaking the obstacle the roller stands at lets it go on; another
// lane's obstacle, or one broken before the roller got there, leaves the
// drive button as it is.
void RoadRoller::resumeLu(eng::Sprite* obstacle) {
  if (!_blockedBy || obstacle != _blockedBy) return;
  _blockedBy = nullptr;
  setDriveEnabled(true);
}

void RoadRoller::initListener() {
  _listTapCount.fill(0);
  _itemListener = eng::EventListenerTouchOneByOne::create();
  _itemListener->setSwallowTouches(true);
  _itemListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onObstacleTouched(touch, event); };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Sprite* item : _listItem) dispatcher->addEventListenerWithSceneGraphPriority(_itemListener->clone(), item);
}

void RoadRoller::controlItemZoder() {
  for (size_t i = 0; i < _listItem.size(); ++i) {
    _listItem[i]->setGlobalZOrder(1);
    _listItem[i]->setTag(static_cast<int>(i));
  }
}

bool RoadRoller::onObstacleTouched(eng::Touch* touch, eng::Event* event) {
  auto* item = dynamic_cast<eng::Sprite*>(event->getCurrentTarget());
  if (!item) return false;
  const eng::Vec2 local = item->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = item->getContentSize();
  if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
  const int tag = item->getTag();
  if (tag < 0 || tag >= kLaneCount) return true;

  // Earth while its rolls run, stone from its rolls on; the stone pours in
  // between take no taps.
  const std::array<const char*, 3>* pictures = _turn <= 6 ? &kEarthObstacle : _turn > 9 ? &kStoneObstacle : nullptr;
  if (pictures) {
    int& count = _listTapCount[static_cast<size_t>(tag)];
    ++count;
    if (count <= kTapsToBreak)
      controlAxe(item->getParent()->convertToWorldSpace(item->getPosition()));
    else if (count > kTapsToBreak + 2)
      count = kTapsToBreak - 1;
    eng::log("%i", count);
    if (count == 3) item->setTexture((*pictures)[1]);
    if (count == 6) item->setTexture((*pictures)[2]);
    if (count == kTapsToBreak) {
      item->setVisible(false);
      item->setName(kBrokenObstacleName);
      resumeLu(item);
    }
  }
  eng::log("CLICKED");
  return true;
}

void RoadRoller::controlAxe(eng::Vec2 position) {
  const eng::Size size = _pickaxe->getContentSize();
  _pickaxe->stopAllActions();
  _pickaxe->setPosition(convertToNodeSpace(position) + eng::Vec2{-size.width / 2, size.height / 2});
  _pickaxe->setRotation(-45);
  _pickaxe->runAction(eng::Sequence::create(
      {eng::FadeIn::create(0.1f), eng::RotateTo::create(0.2f, 45), eng::RotateTo::create(0.2f, -45),
       eng::RotateTo::create(0.2f, 45), eng::RotateTo::create(0.2f, -45), eng::DelayTime::create(2.f),
       eng::FadeOut::create(0.2f)}));

  _tapParticle = eng::ParticleSystem::create(kChipsFile);
  if (_tapParticle) {
    if (eng::Texture* chips = eng::TextureCache::getInstance()->addImage(_turn <= 6 ? kEarthChips : kStoneChips))
      _tapParticle->setTexture(chips);
    _tapParticle->setLife(0.4f);
    _tapParticle->setStartSpin(200);
    _tapParticle->setBlendAdditive(false);
    _tapParticle->setPosition(convertToNodeSpace(position) + eng::Vec2{0, 20});
    _tapParticle->setAutoRemoveOnFinish(true);
    _tapParticle->setGlobalZOrder(2);
    addChild(_tapParticle, 100);
  }
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(kHitSound);
}

void RoadRoller::activeGuide(eng::Sprite* sprite) {
  eng::RefPtr<eng::Sprite> guide = eng::Sprite::create(kGuidePicture);
  const eng::Size size = sprite->getContentSize();
  guide->setScale(kGuideScale);
  guide->setPosition(size.width / 2, size.height / 2);
  guide->setGlobalZOrder(sprite->getGlobalZOrder());
  sprite->addChild(guide, 1);
  guide->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f),
                                          eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f),
                                          eng::FadeOut::create(0.2f), eng::DelayTime::create(0.1f),
                                          eng::RemoveSelf::create()}));
}
