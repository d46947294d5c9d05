// The truck game's two drag phases: the goods from the ground onto the bed,
// and from the bed onto the stall.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/Truck.h"

using construction::kClickSound;
using construction::kMagicSound;
using construction::kRightSound;
using construction::touchInside;

namespace {

constexpr const char* kMonkeyName = "monkey1_4";
constexpr const char* kMonkeyResting = "SmallGame/Truck/monkey1.png";
constexpr const char* kMonkeyCheering = "SmallGame/Truck/monkey2.png";
constexpr int kHeldZOrder = 10;

// Gives the node whose listener is being called, or null if that is not a sprite; each handler
// below checks for null before using it.
eng::Sprite* targetOf(eng::Event* event) {
  return dynamic_cast<eng::Sprite*>(event->getCurrentTarget());
}

}  // namespace

bool Truck::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* target = targetOf(event);
  // Returning false declines the touch, so no move or end follows for this good. _touchOn goes
  // false with the third good loaded, which keeps the loading drags shut from then on.
  if (!target || !touchInside(touch, target) || !_touchOn || _gameWon) return false;
  AudioManager::playEffect(kClickSound);
  return true;
}

void Truck::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* target = targetOf(event);
  if (!target) return;
  target->setPosition(target->getPosition() + touch->getDelta());
  target->setLocalZOrder(kHeldZOrder);
}

void Truck::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* target = targetOf(event);
  if (!target) return;
  target->setLocalZOrder(1);
  const eng::Rect held = target->getBoundingBox();
  for (size_t i = 0; i < _listTarget.size(); ++i) {
    // Three things must hold: the finger is inside the good's box, that box overlaps the marker,
    // and the names match. The boxes are compared without conversion, so copies, markers and touch
    // must share one space.
    if (held.containsPoint(touch->getLocation()) && held.intersectsRect(_listTarget[i]->getBoundingBox()) &&
        target->getName() == _listTarget[i]->getName()) {
      placeOnBed(target, i);
      break;
    }
  }
  // A wrong drop goes home at once; a right one is hidden there.
  const auto home = static_cast<size_t>(target->getTag());
  // The tag is the copy's index into _listBase. A negative tag, such as -1, turns into a huge
  // size_t and fails the test, which leaves the good where it was dropped.
  if (home < _listBase.size()) target->setPosition(_listBase[home]->getPosition());
}

// The index comes from _listTarget and is used on _listSlot, so both lists must keep the goods in
// the same order.
void Truck::placeOnBed(eng::Sprite* good, size_t index) {
  ++_rightCount;
  eng::log("checkRight %i", _rightCount);
  AudioManager::playEffect(kMagicSound);
  good->setVisible(false);
  // Without its listener the hidden good cannot be picked up again and counted twice.
  eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(good);
  good->stopAllActions();

  eng::Sprite* outline = _listSlot[index];
  // Stopped before the reset, as an action still running could go on changing the opacity and
  // colour set next.
  outline->stopAllActions();
  outline->setOpacity(255);
  outline->setColor(eng::Color3B::white());
  const eng::Size& size = outline->getContentSize();
  construction::showSparkle(outline, {size.width / 2, size.height / 2}, {1, 0, 1, 1}, {1, 0, 1, 1}, false, _particle);

  if (_rightCount == kGoodsCount) {
    // placeOnStall() counts to three with the same counter, so it has to start again from zero.
    _rightCount = 0;
    _touchOn = false;
    _truck->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { addClickTruck(); })}));
  }
}

bool Truck::onUnloadBegan(eng::Touch* touch, eng::Event* event) {
  // Comes before the checks, so even a touch that is then declined stops the layer's own actions;
  // those running on the truck or the goods go on.
  stopAllActions();
  eng::Sprite* target = targetOf(event);
  if (!target || _gameWon || !touchInside(touch, target)) return false;
  eng::log("target : %s", target->getName().c_str());
  return true;
}

void Truck::onUnloadMoved(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* target = targetOf(event);
  // A good is hidden the moment it is placed, with the finger still down; this check keeps a later
  // move of the same touch from placing it again.
  if (!target || !target->isVisible()) return;
  target->setPosition(target->getPosition() + touch->getDelta());
  target->setLocalZOrder(kHeldZOrder);
  AudioManager* audio = AudioManager::getInstance();
  // Unlike loading, unloading needs no release: the first move that brings the good over the place
  // of its own name puts it there.
  for (eng::Sprite* place : _listGoods) {
    if (place && place->getName() == target->getName() && audio->nodeIntersectsNode(target, place)) {
      placeOnStall(target, place);
      return;
    }
  }
}

void Truck::onUnloadEnded(eng::Touch*, eng::Event* event) {
  eng::Sprite* target = targetOf(event);
  if (!target) return;
  target->setLocalZOrder(-1);
  // kGoodNames and _bedPositions share their order: "Layer_108_copy_17" is entry 1 and goes back
  // to _bedPositions[1]. A good let go short of the stall thus returns to its place on the bed.
  for (size_t i = 0; i < kGoodNames.size(); ++i)
    if (target->getName() == kGoodNames[i]) target->setPosition(_bedPositions[i]);
}

void Truck::placeOnStall(eng::Sprite* good, eng::Sprite* place) {
  eng::log("W_listFruit : %s", place->getName().c_str());
  good->setVisible(false);
  eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(good);
  place->setColor(eng::Color3B::white());
  place->setOpacity(255);
  const eng::Size& size = place->getContentSize();
  construction::showSparkle(place, {size.width / 2, size.height / 2}, {1, 1, 0, 1}, {1, 1, 0, 1}, true, _particle);

  // Counts up from the zero left by placeOnBed(). After the third good isWin() runs at 0.3 s and
  // setRotate() at 1.3 s, and then the truck moves one and a half screen widths in 6 s: 1500 for a
  // width of 1000.
  if (++_rightCount == kGoodsCount) {
    eng::log("WIN");
    const float w = _visibleSize.width;
    _truck->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { isWin(); }),
                                             eng::DelayTime::create(1.f), eng::CallFunc::create([this] { setRotate(); }),
                                             eng::MoveBy::create(6.f, {1.5f * w, 0})}));
  }
  AudioManager::playEffect(kRightSound);
  // The raw pointer is good for as long as the callbacks can run, because the sequence runs on the
  // monkey itself. Without such a sprite the good still counts and only the cheer is left out.
  if (auto* monkey = dynamic_cast<eng::Sprite*>(_stall->getChildByName(kMonkeyName)))
    monkey->runAction(eng::Sequence::create({eng::CallFunc::create([monkey] { monkey->setTexture(kMonkeyCheering); }),
                                             eng::DelayTime::create(1.f),
                                             eng::CallFunc::create([monkey] { monkey->setTexture(kMonkeyResting); })}));
}
