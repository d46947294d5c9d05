// The bus game from the third passenger aboard: the drive to school, the
// passengers stepping out, the drops onto the school and the end.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Bus.h"
#include "game/games/transport/Passengers.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::FadeOut;
using eng::MoveBy;
using eng::Sequence;

namespace {

// Counted from gotoSchool. There the door is told to open at 13.1 s and has slid open by 13.7 s,
// so a longer drive needs a larger value here.
constexpr float kStepOutAfter = 14.f;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

eng::RefPtr<CallFunc> call(std::function<void()> f) { return CallFunc::create(std::move(f)); }

}  // namespace

// Runs the drive on timers that start in this call: the door shuts, the bus and the street move
// from 2 to 12 s, the door opens again after 13.1 s and stepOut's figures follow at 14 s.
void Bus::gotoSchool() {
  const float w = _visibleSize.width;
  slideDoor(-kDoorSlide, "Music/Bus/BusRun2.mp3");
  // _touchOn stays true during the drive, so taking the listeners away is what stops further
  // drags.
  dispatcher()->removeEventListener(_touchListener);
  for (eng::Sprite* guest : _listGuest) dispatcher()->removeEventListenersForTarget(guest);

  // 0.3 w is the 0.8 w of the arrival less the 0.5 w of the stop.
  const float there = 0.8f * w - 0.5f * w;
  // The bus ends where it began: on a screen 1000 wide it goes 300 to the right and 300 back,
  // while the street runs 2000 to the left in the same 10 s. The two durations have to agree.
  if (eng::Node* bus = rootChild("Bus"))
    bus->runAction(Sequence::create(
        {DelayTime::create(2.f), call([this] { setRotate(); }), MoveBy::create(5.f, {there, 0}),
         MoveBy::create(5.f, {-there, 0}), DelayTime::create(0.1f), call([this] { wheelControl(); }),
         DelayTime::create(1.f), call([this] { slideDoor(kDoorSlide, nullptr); })}));
  for (const char* stretch : {"node1", "node2", "node3"})
    if (eng::Node* node = rootChild(stretch))
      node->runAction(Sequence::create({DelayTime::create(2.f), MoveBy::create(10.f, {-2.f * w, 0})}));
  stepOut();
}

// Each figure on the bus takes its kSeatWalk backwards, such as 500 right and 30 up for (-500,
// -30), then fades, and the layer's sprite of the same name appears in its stead. The sprites show
// at 16.8 s (sheep), 17.9 s (rabit) and 19.3 s (void) after gotoSchool.
void Bus::stepOut() {
  eng::Node* bus = rootChild("Bus");
  if (!bus) return;
  auto showGuest = [this](const char* name) {
    // The name is kept as a bare pointer, which holds for the string literals passed below.
    return call([this, name] {
      if (eng::Node* guest = getChildByName(name)) guest->setVisible(true);
    });
  };
  auto openSchool = call([this] {
    if (eng::Node* arrow = rootChild("node3/muiten_school")) {
      arrow->setVisible(true);
      passengers::blinkForever(arrow);
    }
    newTouchEvent();
  });
  // The last figure out opens the school to touches, so no drag starts while another passenger is
  // still on its way.
  if (eng::Node* figure = bus->getChildByName("void_guest"))
    figure->runAction(Sequence::create(
        {DelayTime::create(kStepOutAfter), DelayTime::create(0.4f), MoveBy::create(0.3f, {0, 30}),
         DelayTime::create(0.2f), MoveBy::create(4.f, {500, 0}), DelayTime::create(0.2f), FadeOut::create(0.1f),
         DelayTime::create(0.1f), showGuest("void_guest"), DelayTime::create(0.1f), openSchool}));
  if (eng::Node* figure = bus->getChildByName("rabit_guest"))
    figure->runAction(Sequence::create({DelayTime::create(kStepOutAfter), DelayTime::create(0.3f),
                                        MoveBy::create(0.3f, {0, 20}), DelayTime::create(0.2f),
                                        MoveBy::create(3.f, {380, 0}), FadeOut::create(0.1f), showGuest("rabit_guest")}));
  // The first figure out also times the departure: leaveSchool comes at 20.8 s, whether or not a
  // passenger has reached the school.
  if (eng::Node* figure = bus->getChildByName("sheep_guest"))
    figure->runAction(Sequence::create({DelayTime::create(kStepOutAfter), DelayTime::create(0.2f),
                                        MoveBy::create(0.3f, {0, 30}), DelayTime::create(0.2f),
                                        MoveBy::create(2.f, {260, 0}), FadeOut::create(0.1f), showGuest("sheep_guest"),
                                        DelayTime::create(4.f), call([this] { leaveSchool(); })}));
}

void Bus::leaveSchool() {
  slideDoor(-kDoorSlide, "Music/Bus/BusRun3.mp3");
  if (eng::Node* bus = rootChild("Bus"))
    bus->runAction(Sequence::create({DelayTime::create(2.f), call([this] { setRotate(); }),
                                     MoveBy::create(3.f, {_visibleSize.width, 0}), DelayTime::create(0.1f),
                                     call([this] { wheelControl(); })}));
}

void Bus::newTouchEvent() {
  _schoolOpen = true;
  _schoolListener = eng::EventListenerTouchOneByOne::create();
  _schoolListener->setSwallowTouches(true);
  _schoolListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onSchoolTouchBegan(t, e); };
  _schoolListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onSchoolTouchMoved(t, e); };
  _schoolListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onSchoolTouchEnded(t, e); };
  _schoolListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onSchoolTouchCancelled(t, e); };
  // Each passenger gets a clone, since one listener can be registered for one node. The clones
  // take over the callbacks, so those must be set before this line.
  for (eng::Sprite* guest : _listGuest) dispatcher()->addEventListenerWithSceneGraphPriority(_schoolListener->clone(), guest);
}

bool Bus::onSchoolTouchBegan(eng::Touch* touch, eng::Event* event) {
  if (!claims(touch, event->getCurrentTarget())) return false;
  if (eng::Node* arrow = rootChild("node3/muiten_school")) {
    arrow->stopAllActions();
    arrow->setVisible(false);
  }
  return true;
}

void Bus::onSchoolTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  guest->setPosition(guest->getPosition() + touch->getDelta());
}

void Bus::onSchoolTouchEnded(eng::Touch*, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  eng::Node* school = rootChild("node3/schools_4");
  if (nodeIntersectsNode(guest, school)) {
    eng::log("Collided");
    // The count goes on from the 3 of the boarding, so the drops here bring it to 4, 5 and 6.
    ++_rightCount;
    passengers::takeAway(guest);
    passengers::bounce(school);
    AudioManager::playEffect(passengers::kRightSound);
    passengers::sparkle(this, _particle, passengers::worldPositionOf(school), {1, 1, 0, 1});
    eng::log("win %i", _rightCount);
    if (_rightCount == 6)
      _root->runAction(Sequence::create({DelayTime::create(2.f), call([this] {
                                           isWin();
                                           eng::log("win %i", _rightCount);
                                         })}));
  } else {
    eng::log("Not collided");
  }
  // Runs after a hit as well as after a miss, so a missed passenger can be tried again from the
  // same spot.
  guest->setPosition(schoolSideOf(guest->getTag()));
}

void Bus::onSchoolTouchCancelled(eng::Touch*, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  guest->setPosition(schoolSideOf(guest->getTag()));
}

void Bus::isWin() {
  // From here claims refuses touches and lookAtBus drags no more.
  _gameWon = true;
  _endBursts.start(this, _root);
}
