// The ambulance game's touches: the panda onto the stretcher, the stretcher
// into the ambulance or to the hospital's door, and the rear door button.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Ambulance.h"
#include "game/games/transport/Passengers.h"
#include "game/games/transport/RescueKit.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

namespace {

constexpr const char* kDoorSound = "Music/Ambulance/openDoor.mp3";
constexpr const char* kInPlaceSound = "Music/Ambulance/openhopital.mp3";
constexpr float kLoadedScale = 0.6f;
constexpr float kUnloadedScale = 0.9f;
constexpr float kDeliveredScale = 0.0001f;
constexpr float kLeaveDistance = 1000.f;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

eng::RefPtr<CallFunc> call(std::function<void()> f) { return CallFunc::create(std::move(f)); }

}  // namespace

// Stores the stretcher's resting place, so the patient must already stand there when this is
// called. In mode 1 only the patient listens, from the start. Otherwise the panda gets the
// listener and the patient a clone of it, since one listener can be registered only once; the
// clone stays paused until dropPanda succeeds.
void Ambulance::createListener() {
  _touchOpen = true;
  _patientHome = _patient->getPosition();
  if (_mode == 1) {
    dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _patient);
    _patientListening = true;
    return;
  }
  dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _panda);
  dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener->clone(), _patient);
  pausePatient();
}

// The flag mirrors the dispatcher's pause state, because the scripted child reads it before
// dragging. Change both together, here and in resumePatient.
void Ambulance::pausePatient() {
  dispatcher()->pauseEventListenersForTarget(_patient);
  _patientListening = false;
}

void Ambulance::resumePatient() {
  dispatcher()->resumeEventListenersForTarget(_patient);
  _patientListening = true;
}

bool Ambulance::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  // Returning false means this touch brings no move or end calls. The door is not asked about
  // here: a drag with the door shut is accepted and undone by dropPatient.
  if (_gameWon || !rescue::touches(target, touch->getLocation())) return false;
  eng::log("CLICKED");
  if (_mode != 1) _panda->setGlobalZOrder(1);
  return true;
}

void Ambulance::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  target->setLocalZOrder(kHeldZ);
  target->setPosition(target->getPosition() + touch->getDelta());
}

void Ambulance::onTouchEnded(eng::Touch*, eng::Event* event) {
  eng::Node* target = event->getCurrentTarget();
  // The two tests exclude each other through _pandaDone: before it is set only the panda's drop
  // counts, afterwards only the patient's.
  if (target == _panda && !_pandaDone)
    dropPanda();
  else if (target == _patient && _pandaDone)
    dropPatient();
}

void Ambulance::dropPanda() {
  if (!nodeIntersectsNode(_patient, _panda)) {
    _panda->setPosition(kPandaSeat);
    return;
  }
  // From here the dragged panda is replaced by the stretcher's own child "panda", which moves
  // along with the stretcher. The hidden one loses its listeners so that it cannot be picked up
  // again, and the patient's paused listener wakes.
  _pandaDone = true;
  _panda->setVisible(false);
  if (eng::Node* lying = _patient->getChildByName("panda")) lying->setVisible(true);
  AudioManager::playEffect(kInPlaceSound);
  dispatcher()->removeEventListenersForTarget(_panda);
  resumePatient();
}

// The same drop means different things by stage. With the door shut it goes home; with the door
// open the goal is the ambulance, or the hospital's door once _driveState is 2. A miss also goes
// home.
void Ambulance::dropPatient() {
  if (!_doorOpen) {
    _patient->setPosition(_patientHome);
  } else if (_driveState != 2 && nodeIntersectsNode(_patient, _ambulance)) {
    loadPatient();
  } else if (_driveState == 2 && nodeIntersectsNode(_patient, _hospitalDoor)) {
    deliverPatient();
  } else {
    _patient->setPosition(_patientHome);
  }
}

void Ambulance::loadPatient() {
  eng::log("OK");
  _ambulance->setLocalZOrder(kLoadedAmbulanceZ);
  // The glide into the ambulance starts from home, not from where the finger let go. Touches are
  // paused first, so that a drag cannot pull against the move.
  _patient->setPosition(_patientHome);
  pausePatient();
  _patient->runAction(
      eng::Spawn::create({eng::MoveTo::create(1.f, _ambulance->getPosition()), eng::ScaleTo::create(1.f, kLoadedScale)}));
  // The ambulance serves as the timer: its delay of 1 second equals the patient's move, so the
  // stretcher vanishes just as it arrives and _patientIn takes its place. Only then does
  // _driveState advance.
  _ambulance->runAction(Sequence::create({DelayTime::create(1.f), call([this] {
                                            _patient->setVisible(false);
                                            if (_patientIn) {
                                              _patientIn->setOpacity(255);
                                              _patientIn->setColor(eng::Color3B::white());
                                              _patientIn->setVisible(true);
                                            }
                                            ++_driveState;
                                          })}));
  AudioManager::playEffect(kInPlaceSound);
}

void Ambulance::deliverPatient() {
  eng::log("WIN");
  // The door's own position is relative to its parent, so it goes through world space into _root's
  // space.
  _patient->setPosition(_root->convertToNodeSpace(passengers::worldPositionOf(_hospitalDoor)));
  AudioManager::getInstance()->scaleSprite(0.f, _hospitalHouse);
  _patient->runAction(eng::ScaleTo::create(1.f, kDeliveredScale));
  pausePatient();
  AudioManager::playEffect(kInPlaceSound);
  isWin();
}

void Ambulance::buttonListener(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Began || _gameWon) return;
  // The count toggles the door: 1 opens it, 2 shuts it and returns the count to 0, so a third
  // press opens it again.
  ++_pressCount;
  _ambulance->runAction(Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.92f), eng::ScaleTo::create(0.1f, 0.88f), eng::ScaleTo::create(0.1f, 0.9f)}));
  if (_pressCount == 1) {
    if (_rearDoor) {
      _rearDoor->setVisible(true);
      // Starts almost without width, so that the scale to 1 looks like a door opening. Shutting it
      // sets kDoorShut at once, without an action.
      _rearDoor->setScaleX(0.01f);
      _rearDoor->runAction(eng::ScaleTo::create(0.3f, 1.f));
    }
    _doorOpen = true;
    AudioManager::playEffect(kDoorSound);
  } else if (_pressCount == 2) {
    if (_rearDoor) _rearDoor->setScaleX(kDoorShut);
    _pressCount = 0;
    _doorOpen = false;
  }
  if (_driveState == 2) {
    // Switched off before unload, so that another press cannot start a second unloading while the
    // first still runs.
    if (auto* button = dynamic_cast<eng::ui::Button*>(sender)) button->setEnabled(false);
    unload();
  }
}

void Ambulance::unload() {
  // The stretcher comes out of the ambulance where it now stands.
  _patient->setPosition(_ambulance->getPosition());
  // The whole timetable hangs on one node, the rear door or else the ambulance. Counted from the
  // press: at 1 s the stretcher appears and glides home, at 2 s it has arrived and can be dragged,
  // at 4 s the door shuts and the ambulance drives off for 2 s, and at 8 s the wheels stop.
  // Resuming touches before 2 s would let the glide and the finger fight over the position.
  eng::Node* timer = _rearDoor ? static_cast<eng::Node*>(_rearDoor) : _ambulance;
  timer->runAction(Sequence::create(
      {DelayTime::create(1.f), call([this] {
         _patient->runAction(eng::Spawn::create(
             {eng::MoveTo::create(1.f, _patientHome), eng::ScaleTo::create(1.f, kUnloadedScale)}));
         _patient->setOpacity(255);
         _patient->setVisible(true);
         if (_patientIn) _patientIn->setVisible(false);
       }),
       DelayTime::create(1.f), call([this] { resumePatient(); }), DelayTime::create(2.f), call([this] {
         if (_rearDoor) _rearDoor->setScaleX(kDoorShut);
         _ambulance->runAction(Sequence::create(
             {call([this] { rotatewheel(_ambulance); }), eng::MoveBy::create(2.f, {kLeaveDistance, 0}),
              DelayTime::create(2.f), call([this] {
                stopWheel(_ambulance);
                AudioManager::getInstance()->scaleSprite(0.f, _patient);
                AudioManager::getInstance()->scaleSprite(0.f, _hospitalHouse);
              })}));
       })}));
}
