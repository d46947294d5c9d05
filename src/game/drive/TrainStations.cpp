// The three stations of the train ride: the four passengers who board at
// the first (each dragged onto the car with its seats), and the seats
// dragged off the cars onto the blinking silhouettes at the second (the
// ducks) and the third (the monkeys). Places are in the station's own
// space: the passengers are its children and travel with it.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/TrainRace.h"

using eng::Vec2;

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr int kBlinkTag = 41;
// The platform row, in the station's space: on its platform, 150 apart so
// that no passenger covers another, above where the cars stand.
constexpr float kPlatformY = 142.f;
constexpr float kFirstPlaceX = 130.f;
// The places run 130, 280, 430 and 580 for passengers 0 to 3; stations 2 and 3 use the middle two
// again.
constexpr float kPlaceSpacing = 150.f;
constexpr float kDepartSeconds = 1.f;
// A seat in the hand is drawn about as big as the passenger on the
// platform (its picture is the house's 240-unit character).
constexpr float kHeldSeatScale = 0.5f;
const char* const kPassengerNames[] = {"duck", "monkey", "duck_0", "monkey_0"};
const char* const kPassengerPictures[] = {"Race/Item/duck2.png", "Race/Item/monkey2.png", "Race/Item/duck2.png",
                                          "Race/Item/monkey2.png"};

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

bool isDuck(const std::string& name) { return name == "duck" || name == "duck_0"; }
bool isMonkey(const std::string& name) { return name == "monkey" || name == "monkey_0"; }

// The touch is brought into the node's own space, so the test against the unscaled content size
// still holds while the node is scaled, as the passengers are by their pulse.
bool touchInside(const eng::Node* node, eng::Touch* touch) {
  const eng::Size size = node->getContentSize();
  return eng::Rect(0.f, 0.f, size.width, size.height).containsPoint(node->convertToNodeSpace(touch->getLocation()));
}

}  // namespace

// Halts the ride for a station. The cars and the wheels are separate bodies with their own
// velocities, so each is set to zero; a wheel left turning could push its car on. leaveStation
// later undoes the standing and the disabled button.
void TrainRace::stopAtStation() {
  eng::log("stop");
  _wheelSpeed = 0;
  _standing = true;
  // It stops at once and settles level on its springs, braked.
  for (eng::Sprite* part : {_carMonkey, _carDuck, _locomotive}) {
    part->getPhysicsBody()->setVelocity({0.f, 0.f});
    part->getPhysicsBody()->setAngularVelocity(0.f);
  }
  for (eng::Sprite* wheel : _listWheel) {
    wheel->getPhysicsBody()->setVelocity({0.f, 0.f});
    wheel->getPhysicsBody()->setAngularVelocity(0.f);
  }
  stopEngineSound();
  // A disabled button ends the touch that holds it (Cancelled): the train
  // does not drive off by itself when the button comes back.
  _btnGo->setEnabled(false);
  _goHeld = false;
}

// Undoes stopAtStation in two steps: the button works at once, while _standing stays true for one
// more second. With _stop back at None, onSeatMoved matches no seat to a silhouette between
// stations.
void TrainRace::leaveStation() {
  _leaving = false;
  _stop = Stop::None;
  _btnGo->setEnabled(true);
  // A moment to see everyone seated before the brakes let go.
  _train->runAction(
      eng::Sequence::create({eng::DelayTime::create(kDepartSeconds), eng::CallFunc::create([this]() { _standing = false; })}));
}

// --- station 1: boarding

void TrainRace::createCustomer() {
  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onPassengerBegan(static_cast<eng::Sprite*>(event->getCurrentTarget()), touch);
  };
  _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    onPassengerMoved(static_cast<eng::Sprite*>(event->getCurrentTarget()), touch);
  };
  _touchListener->onTouchEnded = [this](eng::Touch*, eng::Event* event) {
    onPassengerEnded(static_cast<eng::Sprite*>(event->getCurrentTarget()));
  };
  _touchListener->onTouchCancelled = _touchListener->onTouchEnded;

  for (int i = 0; i < kPassengerCount; ++i) {
    eng::RefPtr<eng::Sprite> passenger = eng::Sprite::create(kPassengerPictures[i]);
    const Vec2 place{kFirstPlaceX + kPlaceSpacing * static_cast<float>(i), kPlatformY};
    passenger->setName(kPassengerNames[i]);
    passenger->setPosition(place);
    passenger->setGlobalZOrder(90.f);
    // The tag is the index into _listPassengerPos, which onPassengerEnded uses to send the
    // passenger home.
    passenger->setTag(i);
    passenger->setScale(0.8f);
    passenger->setOpacity(0);
    _station->addChild(passenger, 100);
    _listPassenger.push_back(passenger);
    _listPassengerPos.push_back(place);
    dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener->clone(), passenger);
    passenger->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::FadeIn::create(0.3f)}));
    // The pulse swings between 0.8 and 0.9 once a second and goes on after boarding, unseen, until
    // blinkSilhouettes stops it.
    passenger->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.5f, 0.9f), eng::ScaleTo::create(0.5f, 0.8f)})));
  }
}

bool TrainRace::onPassengerBegan(eng::Sprite* passenger, eng::Touch* touch) {
  if (!touchInside(passenger, touch)) return false;
  AudioManager::playEffect(kClickSound);
  return true;
}

void TrainRace::onPassengerMoved(eng::Sprite* passenger, eng::Touch* touch) {
  passenger->setLocalZOrder(102);
  passenger->setPosition(_station->convertToNodeSpace(touch->getLocation()));
}

// The drop decides: a monkey counts only on the monkey car and a duck only on the duck car. Either
// way the passenger returns to its place, so after a miss it can be dragged again, and a boarded
// one, now transparent, waits there to be used as a silhouette.
void TrainRace::onPassengerEnded(eng::Sprite* passenger) {
  passenger->setLocalZOrder(100);
  const std::string& name = passenger->getName();
  if (isMonkey(name) && nodeIntersectsNode(passenger, _carMonkey)) board(passenger, _carMonkey);
  else if (isDuck(name) && nodeIntersectsNode(passenger, _carDuck)) board(passenger, _carDuck);
  passenger->setPosition(_listPassengerPos[static_cast<size_t>(passenger->getTag())]);
}

// Swaps the dragged passenger for the seat of the same name, which must exist as a child of that
// car. The passenger is made transparent and not removed, because stations 2 and 3 show the same
// sprite again.
void TrainRace::board(eng::Sprite* passenger, eng::Sprite* car) {
  ++_boardedCount;
  eng::log("AN : %i", _boardedCount);
  passenger->setOpacity(0);
  eng::Node* seatSprite = car->getChildByName(passenger->getName());
  seatSprite->setVisible(true);
  createParticle(seatSprite->convertToWorldSpaceAR({0.f, 0.f}));
  // Without this the transparent passenger could be dragged and boarded again, and _boardedCount
  // would reach its goal with seats still empty.
  dispatcher()->removeEventListenersForTarget(passenger);
  AudioManager::playEffect(kRightSound);
  // The first three boardings end here. The fourth sets _passengersBoarded, without which
  // giveCusTurn1 lets the train run on.
  if (_boardedCount < kPassengerCount) return;
  _leaving = true;
  _passengersBoarded = true;
  armGift(0);
}

void TrainRace::createParticle(Vec2 worldPosition) {
  if (_particle) _particle->removeFromParent();
  _particle = eng::ParticleSystem::create("Par/rightPar.plist");
  const eng::Color4F yellow{1.f, 1.f, 0.f, 1.f};
  _particle->setStartColor(yellow);
  _particle->setEndColor(yellow);
  _particle->setPosition(convertToNodeSpace(worldPosition));
  addChild(_particle, 500);
}

// --- stations 2 and 3: getting off

void TrainRace::blinkSilhouettes(int first, int second) {
  // The two silhouettes take places 1 and 2 of the row, x 280 and 430. For the ducks (0, 2),
  // passenger 0 moves to 280 and passenger 2 stays at 430; for the monkeys (1, 3), passenger 1
  // stays at 280 and passenger 3 moves to 430. Entries 1 and 2 of _listPassengerPos keep their
  // values in both calls, so the second call can still read them.
  const int pair[] = {first, second};
  for (int k = 0; k < 2; ++k) {
    eng::Sprite* silhouette = _listPassenger[static_cast<size_t>(pair[k])];
    // Ends the pulse from createCustomer, which would otherwise keep changing the scale set below.
    silhouette->stopAllActions();
    silhouette->setVisible(true);
    silhouette->setScale(0.8f);
    silhouette->setColor(eng::Color3B::black());
    silhouette->setPosition(_listPassengerPos[static_cast<size_t>(k + 1)]);
    _listPassengerPos[static_cast<size_t>(pair[k])] = _listPassengerPos[static_cast<size_t>(k + 1)];
    eng::RefPtr<eng::Action> blink = eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.3f, 200), eng::FadeTo::create(0.3f, 0)}));
    blink->setTag(kBlinkTag);
    silhouette->runAction(blink);
  }
}

void TrainRace::giveCusTurn1() {
  // Only the ducks who boarded at station 1 can get off here.
  if (_listPassenger.size() != kPassengerCount || !_passengersBoarded) {
    eng::log("TrainRace: no passengers for station 2; the train runs on");
    return;
  }
  _stop = Stop::Station2;
  stopAtStation();
  blinkSilhouettes(0, 2);
  AudioManager::getInstance()->guideClick2(_worldLayer->convertToNodeSpace(_carDuck->convertToWorldSpaceAR({})),
                                           _worldLayer);
  // The monkeys' seats get listeners here too. A monkey lifted at this station matches no
  // silhouette and goes back to its seat on release.
  addSeatListeners();
}

// Needs station 2 to have been served, since the seat listeners resumed here are added there. Only
// the two monkeys' seats are resumed, so the ducks' seats stay paused.
void TrainRace::giveCusTurn2() {
  if (_listPassenger.size() != kPassengerCount || !_stationReached[1] || !_seatListener) {
    eng::log("TrainRace: no passengers for station 3; the train runs on");
    return;
  }
  _stop = Stop::Station3;
  stopAtStation();
  blinkSilhouettes(1, 3);
  for (const char* name : {"monkey", "monkey_0"}) dispatcher()->resumeEventListenersForTarget(seat(name));
}

void TrainRace::addSeatListeners() {
  if (_seatListener) return;
  _seatListener = eng::EventListenerTouchOneByOne::create();
  _seatListener->setSwallowTouches(true);
  _seatListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onSeatBegan(static_cast<eng::Sprite*>(event->getCurrentTarget()), touch);
  };
  _seatListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    onSeatMoved(static_cast<eng::Sprite*>(event->getCurrentTarget()), touch);
  };
  _seatListener->onTouchEnded = [this](eng::Touch*, eng::Event* event) {
    onSeatEnded(static_cast<eng::Sprite*>(event->getCurrentTarget()));
  };
  _seatListener->onTouchCancelled = _seatListener->onTouchEnded;
  for (eng::Sprite* seatSprite : _seats)
    dispatcher()->addEventListenerWithSceneGraphPriority(_seatListener->clone(), seatSprite);
}

bool TrainRace::onSeatBegan(eng::Sprite* seatSprite, eng::Touch* touch) {
  if (!seatSprite->isVisible() || !touchInside(seatSprite, touch)) return false;
  seatSprite->setScale(kHeldSeatScale);
  seatSprite->setLocalZOrder(102);
  AudioManager::playEffect(kClickSound);
  return true;
}

void TrainRace::onSeatMoved(eng::Sprite* seatSprite, eng::Touch* touch) {
  // The touch may go on after its seat was matched and hidden; without this check one seat could
  // fill the second silhouette too.
  if (!seatSprite->isVisible()) return;
  seatSprite->setLocalZOrder(102);
  seatSprite->setGlobalZOrder(1000.f);
  seatSprite->setPosition(seatSprite->getParent()->convertToNodeSpace(touch->getLocation()));
  const std::string& name = seatSprite->getName();
  int pair[2] = {-1, -1};
  // The pairs are those that giveCusTurn1 and giveCusTurn2 pass to blinkSilhouettes. In any other
  // case pair[0] stays -1 and the drag only moves the seat.
  if (isDuck(name) && _stop == Stop::Station2) pair[0] = 0, pair[1] = 2;
  else if (isMonkey(name) && _stop == Stop::Station3) pair[0] = 1, pair[1] = 3;
  if (pair[0] < 0) return;
  for (int passenger : pair) {
    // Either animal of a pair may take either silhouette, but a filled one is passed over.
    if (_silhouetteFilled[passenger]) continue;
    if (!nodeIntersectsNode(seatSprite, _listPassenger[static_cast<size_t>(passenger)])) continue;
    seatSprite->setVisible(false);
    dispatcher()->pauseEventListenersForTarget(seatSprite);
    fillSilhouette(passenger);
    if (++_leftCount == 2) allGotOff();
    return;
  }
}

void TrainRace::onSeatEnded(eng::Sprite* seatSprite) { seatBack(seatSprite); }

// _seats, _seatPlaces and _seatScales run in step, so the index found for the sprite gives its own
// place and scale. This undoes what onSeatBegan and onSeatMoved changed but leaves the visibility
// alone: a passenger who got off stays hidden.
void TrainRace::seatBack(eng::Sprite* seatSprite) {
  for (size_t i = 0; i < _seats.size(); ++i) {
    if (_seats[i] != seatSprite) continue;
    seatSprite->setGlobalZOrder(0.f);
    seatSprite->setLocalZOrder(-10);
    seatSprite->setScale(_seatScales[i]);
    seatSprite->setPosition(_seatPlaces[i]);
  }
}

void TrainRace::fillSilhouette(int passenger) {
  eng::Sprite* silhouette = _listPassenger[static_cast<size_t>(passenger)];
  // The blink goes first, as it would soon fade the full opacity out again; white then takes away
  // the black tint.
  silhouette->stopActionByTag(kBlinkTag);
  silhouette->setOpacity(255);
  silhouette->setColor(eng::Color3B::white());
  silhouette->setGlobalZOrder(0.f);
  _silhouetteFilled[passenger] = true;
}

void TrainRace::allGotOff() {
  _leftCount = 0;
  _leaving = true;
  // Every seat is paused and put back in its place; the monkeys' seats stay paused until
  // giveCusTurn2 resumes them.
  for (eng::Sprite* seatSprite : _seats) {
    dispatcher()->pauseEventListenersForTarget(seatSprite);
    seatBack(seatSprite);
  }
  AudioManager::playEffect(kRightSound);
}
