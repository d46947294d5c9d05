// The police chase's touches: the fox that starts the chase, the doors that
// open when rubbed, the fox dragged into the car, the car's button and the
// drive to the station.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Police.h"
#include "game/games/transport/RescueKit.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

namespace {

// One sound serves the rear door in both turns and the front door in the third.
constexpr const char* kOpenDoor = "Music/Police/OpenDoor.mp3";

}  // namespace

// Each listener asks about its own node, so the hit test comes first and a touch outside that node
// is declined. A declined touch brings no move or lift to this listener, which is how _touchOn and
// _gameWon also shut off rubbing and dragging. Only "Fox" acts on the press itself; the other
// targets just claim the touch for later.
bool Police::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (!target || !rescue::touches(target, touch->getLocation())) return false;
  if (!_touchOn || _gameWon) return false;
  if (target->getName() == "Fox") startChase(target);
  return true;
}

// Doors open here and not on the press, so a finger that never moves opens nothing. The node's
// name together with the turn's flags decides what a move means.
void Police::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (!target) return;
  const std::string& name = target->getName();
  if (name == "CuaSau" && _carArrived && !_rearDoorOpen) openRearDoorTurnTwo();
  // Adding the finger's step keeps the fox at the offset where it was grabbed; setting it to the
  // finger's position would make it jump. The drag waits for the open door, by which time
  // openRearDoorTurnTwo has stored the place to return to.
  if (name == "Fox_turn2" && _rearDoorOpen) target->setPosition(target->getPosition() + touch->getDelta());
  if (!_turn3On) return;
  // Either door area may hold the touch, and the front area is a child of
  // the rear one: where they overlap one listener gets every rub. So the
  // rub is matched against both areas here, whichever listener has it.
  if (name == "CuaSau" || name == "CuaTruoc") openDoorTurnThree(touch);
}

// The fox's place is saved now because it cannot be dragged until _rearDoorOpen is set, so this is
// still its resting position. dropFox puts it back there.
void Police::openRearDoorTurnTwo() {
  AudioManager::playEffect(kOpenDoor);
  _policeCar->setAnimation(0, "1char_d1_open", false);
  _rearDoorOpen = true;
  _foxReturnPos = getArea(kFoxArea)->getPosition();
  eng::log("checkRight1 %f", _foxReturnPos.x);
  getArea(kRearDoor)->removeChildByName("muiten1", true);
}

// Opens at most one door per move. The rear area is tested first, so a rub inside both areas opens
// the rear door on one move and the front door on the next. A rub on a door that is already open
// changes nothing.
void Police::openDoorTurnThree(eng::Touch* touch) {
  const eng::Vec2 at = touch->getLocation();
  if (!_rearDoorOpen && rescue::touches(getArea(kRearDoor), at)) {
    AudioManager::playEffect(kOpenDoor);
    getArea(kRearDoor)->removeChildByName("muiten3", true);
    _policeCar->setAnimation(0, "2char_d1_open", false);
    _rearDoorOpen = true;
  } else if (!_frontDoorOpen && rescue::touches(getArea(kFrontDoor), at)) {
    AudioManager::playEffect(kOpenDoor);
    getArea(kFrontDoor)->removeChildByName("muiten2", true);
    _policeCar->setAnimation(0, "2char_d2_open", false);
    _frontDoorOpen = true;
  } else {
    return;
  }
  if (_rearDoorOpen && _frontDoorOpen) {
    _policeCar->setAnimation(0, "2d_wait_2char", false);
    _doorsOpen = true;
    // Both doors are open: their areas have done their part and would
    // only lie under the escort.
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->pauseEventListenersForTarget(getArea(kFrontDoor));
    dispatcher->pauseEventListenersForTarget(getArea(kRearDoor));
  }
}

void Police::onTouchEnded(eng::Touch*, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  if (target && target->getName() == "Fox_turn2" && _rearDoorOpen) dropFox(target);
}

// The drop counts when the fox's box overlaps the rear door area's box and both nodes carry the
// same tag. On success the scene is handed from the drag to the car button; otherwise the fox just
// goes back.
void Police::dropFox(eng::Node* foxArea) {
  eng::Sprite* car = getArea(kRearDoor);
  if (foxArea->getBoundingBox().intersectsRect(car->getBoundingBox()) && foxArea->getTag() == car->getTag()) {
    eng::log("checkRight %f", _foxReturnPos.x);
    AudioManager::playEffect("Music/Right.mp3");
    foxArea->setVisible(false);
    eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(foxArea);
    foxArea->stopAllActions();
    _policeCar->clearTracks();
    _policeCar->setAnimation(0, "stand2char", false);
    makeCarButton(&Police::driveToStation);
    // Under the new name the moves and lifts meant for "Fox_turn2" no longer match this node.
    foxArea->setName("Fox_turn3");
    // The same door is rubbed again in the third turn, so it has to count as closed. Clearing
    // _carArrived as well keeps a rub before then from running the second turn's opening again.
    _rearDoorOpen = false;
    _carArrived = false;
    AudioManager::getInstance()->guideClick2(car);
    // A gentle pulse of two seconds a round, one resting and one scaling, which runs until
    // driveToStation stops it.
    car->runAction(eng::RepeatForever::create(Sequence::create(
        {DelayTime::create(1.f), eng::ScaleTo::create(0.5f, 0.99f), eng::ScaleTo::create(0.5f, 1.01f)})));
  } else {
    eng::log("Not collided");
  }
  // Runs after a hit as well as a miss, so the hidden fox also waits at its old place.
  foxArea->setPosition(_foxReturnPos);
}

// The button is fully transparent and stretched over the car, so the child seems to tap the car
// itself. It hangs under _policeCar and goes away when isTurn3On removes that node's children.
void Police::makeCarButton(void (Police::*onTap)()) {
  auto button = eng::ui::Button::create("Home/white.png");
  button->setName("btnXe");
  button->setPosition({0, 170});
  button->setScale(5.f, 3.f);
  button->setOpacity(0);
  button->setGlobalZOrder(1);
  button->addTouchEventListener([this, onTap](eng::Ref*, eng::ui::TouchEventType type) {
    // Only a lift on the button counts, and only the first one: _carTapped is set before onTap
    // runs, so further taps cannot start a second drive.
    if (type != eng::ui::TouchEventType::Ended || _carTapped != 0) return;
    _carTapped = 1;
    (this->*onTap)();
  });
  _policeCar->addChild(button);
}

// The pulse must end before the drive, or its scaling would fight with the bounce. The bounce
// takes 0.3 s and the pause 0.5 s, so the engine sound starts at 0.8 s, the car has left by 4.3 s
// and afterTurn2 follows at 5.3 s.
void Police::driveToStation() {
  AudioManager::playEffect("Music/click.mp3");
  _world->stopAllActions();
  eng::Sprite* car = getArea(kRearDoor);
  car->stopAllActions();
  car->runAction(Sequence::create(
      {rescue::bounce(), DelayTime::create(0.5f),
       CallFunc::create([this] { _policeSoundId = rescue::playLoop("Music/Police/PoliceRun.mp3"); }),
       eng::MoveBy::create(3.5f, {1.4f * _visibleSize.width, 0}), DelayTime::create(1.f),
       CallFunc::create([this] { afterTurn2(); })}));
  _policeCar->clearTracks();
  _policeCar->setAnimation(0, "run2char", true);
}

// Swaps the scenery by a one-second crossfade, puts the car back at its start and drives it in
// again. Scenery nodes the document lacks are skipped.
void Police::afterTurn2() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  if (eng::Node* station = _root->getChildByName("Bg3")) _world->runAction(eng::Follow::create(station, {0, 0, 30 * w, h}));
  for (const char* name : {"bg1_1_2", "bg2_1_6", "Bg", "Bg2"})
    if (eng::Node* node = _root->getChildByName(name)) node->runAction(eng::FadeOut::create(1.f));
  for (const char* name : {"police_14", "house1_13", "bg3_1_15", "Bg3"})
    if (eng::Node* node = _root->getChildByName(name)) {
      node->setVisible(true);
      // Made transparent before the fade, so the picture does not show at full strength first.
      node->setOpacity(0);
      node->runAction(eng::FadeIn::create(1.f));
    }
  eng::Sprite* car = getArea(kRearDoor);
  car->setPosition(carStart());
  _policeCar->clearTracks();
  _policeCar->setAnimation(0, "run2char", true);
  // The 3.5 s delay is the 1.5 s wait plus the 2 s move below, so the car changes to standing just
  // as it stops. The engine sound ends 0.1 s later.
  _policeCar->addAnimation(0, "stand2char", true, 3.5f);
  car->runAction(Sequence::create({DelayTime::create(1.5f), eng::MoveBy::create(2.f, {w / 1.3f, 0}),
                                   DelayTime::create(0.1f),
                                   CallFunc::create([this] { eng::AudioEngine::getInstance()->stop(_policeSoundId); }),
                                   CallFunc::create([this] { isTurn3On(); })}));
}

// Called at the end of the drive in. The arrow names must stay those that openDoorTurnThree
// removes: "muiten3" on the rear door and "muiten2" on the front.
void Police::isTurn3On() {
  _turn3On = true;
  eng::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(getArea(kFrontDoor));
  _policeCar->removeAllChildren();
  openArrow("muiten3", getArea(kRearDoor));
  openArrow("muiten2", getArea(kFrontDoor));
}
