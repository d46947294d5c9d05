// The dump truck game's two stretches of road: the obstacles of the open
// stretch are dragged onto free spots of the same stretch; when the last of
// them is placed the truck drives on to the hole.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/DumpTruck.h"

using construction::kRightSound;

namespace {

constexpr int kHeldZOrder = 200;

}  // namespace

void DumpTruck::addListenerToVatCan() {
  _obstacleListener = eng::EventListenerTouchOneByOne::create();
  _obstacleListener->setSwallowTouches(true);
  _obstacleListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onObstacleBegan(touch, event); };
  _obstacleListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onObstacleMoved(touch, event); };
  _obstacleListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onObstacleEnded(touch, event); };
  // A touch taken away from the finger ends like a drop beside every spot.
  _obstacleListener->onTouchCancelled = _obstacleListener->onTouchEnded;
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (eng::Node* obstacle : _listObstacle) dispatcher->addEventListenerWithSceneGraphPriority(_obstacleListener->clone(), obstacle);
  openStretch(0);
}

void DumpTruck::openStretch(int stretch) {
  _openStretch = stretch;
  _placedInStretch = 0;
}

bool DumpTruck::isOpen(const eng::Node* obstacle) const {
  return _openStretch >= 0 && obstacle->isVisible() && stretchOf(obstacle) == _openStretch;
}

bool DumpTruck::onObstacleBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* obstacle = event->getCurrentTarget();
  if (!obstacle || _gameWon || !isOpen(obstacle) || !construction::touchInside(touch, obstacle)) return false;
  eng::log("Click %s", obstacle->getName().c_str());
  _homePos = obstacle->getPosition();
  return true;
}

void DumpTruck::onObstacleMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* obstacle = event->getCurrentTarget();
  if (!obstacle) return;
  obstacle->setPosition(obstacle->getPosition() + touch->getDelta());
  obstacle->setLocalZOrder(kHeldZOrder);
}

void DumpTruck::onObstacleEnded(eng::Touch*, eng::Event* event) {
  eng::Node* obstacle = event->getCurrentTarget();
  if (!obstacle) return;
  obstacle->setLocalZOrder(1);
  // The stretch may have closed while the finger was down (its last
  // obstacle placed by another finger): then nothing more is taken.
  if (isOpen(obstacle)) {
    AudioManager* audio = AudioManager::getInstance();
    for (eng::Node* spot : _listPlace) {
      if (spot->getTag() == kFreeSpotTag && stretchOf(spot) == _openStretch && audio->nodeIntersectsNode(obstacle, spot)) {
        place(obstacle, spot);
        break;
      }
    }
  }
  obstacle->setPosition(_homePos);
}

void DumpTruck::place(eng::Node* obstacle, eng::Node* spot) {
  AudioManager::playEffect(kRightSound);
  ++_placedCount;
  ++_placedInStretch;
  spot->setColor(eng::Color3B::white());
  spot->setOpacity(255);
  spot->setTag(0);
  obstacle->setVisible(false);
  eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(obstacle);
  if (_emitter) {
    _emitter->setPosition(convertToNodeSpace(spot->getParent()->convertToWorldSpace(spot->getPosition())));
    _emitter->resetSystem();
  }

  int inStretch = 0;
  for (eng::Node* node : _listObstacle) inStretch += stretchOf(node) == _openStretch;
  if (_placedInStretch < inStretch) return;
  // The stretch is clear: the truck drives on to its hole.
  const bool first = _openStretch == 0;
  _openStretch = -1;
  _truck->runAction(eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this, first] {
                                             if (first)
                                               gotoHole1();
                                             else
                                               gotoHole2();
                                           })}));
}
