/*
 * Plays the bus game up to the third passenger aboard. init makes the touch listener and starts
 * the music, then truckGame loads the scene and puts the bus on a timed drive that ends in
 * addListener, which opens the door and turns touches on. A drag runs through onTouchBegan,
 * onTouchMoved and onTouchEnded, and either board takes the passenger or it goes back to its
 * place; the third one starts gotoSchool. A passenger's tag is its index in _listGuestPos and
 * kSeatWalk. Wheels spin by a flag: setRotate raises it and update acts on it.
 */
#include "game/games/transport/Bus.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Passengers.h"

using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicBusLoader.mp3";
// How far each seated figure walks from the door to its seat, and how far
// it sits down, by passenger tag.
constexpr Vec2 kSeatWalk[] = {{-500.f, -30.f}, {-380.f, -20.f}, {-260.f, -30.f}};

}  // namespace

eng::Node* Bus::rootChild(const char* path) const { return passengers::nodeAt(_root, path, "Bus"); }

bool Bus::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  _touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  _touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  _touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };

  AudioManager::getInstance()->createHomeBtn(this);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // stopAll has to come before play2d, or it would silence the new music as well.
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());

  truckGame();
  scheduleUpdate();
  return true;
}

void Bus::truckGame() {
  // Set first, because the scene and sound paths are filled in from it: kSceneFile becomes
  // res/GameSmallScene/Bus.csb.
  AudioManager::strVehicleChoose = "Bus";
  _root = passengers::loadScene(this, passengers::formatted(kSceneFile, AudioManager::strVehicleChoose), kRootTag,
                                _visibleSize);
  for (const char* sky : {"node1/sky_1", "node2/sky_1", "node3/sky_1"})
    passengers::stretchToScreen(rootChild(sky), _visibleSize);
  // A missing wheel, or one that is no sprite, is left out, so the list may hold fewer than two.
  for (const char* wheel : {"Bus/banhxe1", "Bus/banhxe2"})
    if (auto* sprite = dynamic_cast<eng::Sprite*>(rootChild(wheel))) _listWeel.push_back(sprite);

  // Counted from now: wheels and sound start at 0.5 s, the bus stands at 3.5 s, the wheels stop at
  // 3.6 s, and addListener comes at 3.8 s.
  if (eng::Node* bus = rootChild("Bus")) {
    const std::string runSound = passengers::formatted("Music/%s/%sRun.mp3", AudioManager::strVehicleChoose);
    bus->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { setRotate(); }),
         eng::CallFunc::create([runSound] { AudioManager::playEffect(runSound); }),
         eng::MoveBy::create(3.f, {0.8f * _visibleSize.width, 0}), eng::DelayTime::create(0.1f),
         eng::CallFunc::create([this] { wheelControl(); }), eng::DelayTime::create(0.2f),
         eng::CallFunc::create([this] { addListener(); })}));
  }
  passengers::create(this, kGuestZ, _visibleSize, _touchListener, _listGuest, _listGuestPos);
}

void Bus::wheelControl() {
  for (eng::Sprite* wheel : _listWeel) wheel->stopAllActions();
}

// The slide is relative, so each opening by kDoorSlide needs a closing by -kDoorSlide. It runs
// from 0.2 to 0.6 s, and soundAfter, when given, plays at 1 s.
void Bus::slideDoor(float by, const char* soundAfter) {
  eng::Node* door = rootChild("Bus/canhcua");
  if (!door) return;
  const std::string doorSound = passengers::formatted("Music/%s/openDoor.mp3", AudioManager::strVehicleChoose);
  std::vector<eng::RefPtr<eng::FiniteTimeAction>> steps = {
      eng::DelayTime::create(0.2f), eng::CallFunc::create([doorSound] { AudioManager::playEffect(doorSound); }),
      eng::MoveBy::create(0.4f, {by, 0})};
  if (soundAfter) {
    // The step keeps its own copy of the name, since it plays after this call has returned.
    const std::string after = soundAfter;
    steps.push_back(eng::DelayTime::create(0.4f));
    steps.push_back(eng::CallFunc::create([after] { AudioManager::playEffect(after); }));
  }
  door->runAction(eng::Sequence::create(steps));
}

void Bus::addListener() {
  _touchOn = true;
  slideDoor(kDoorSlide, nullptr);
  passengers::blinkForever(rootChild("Bus/muiten"));
}

// Shared by the boarding and the school drags: _touchOn refuses touches during the arrival,
// _gameWon after the end.
bool Bus::claims(eng::Touch* touch, eng::Node* guest) const {
  return guest && passengers::touchIsOn(touch, guest) && _touchOn && !_gameWon;
}

bool Bus::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  // Without the claim the touch is left to the other passengers, and no move or end comes to this
  // one.
  if (!claims(touch, guest)) return false;
  if (eng::Node* arrow = rootChild("Bus/muiten")) {
    arrow->stopAllActions();
    arrow->setVisible(false);
  }
  return true;
}

void Bus::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  passengers::follow(event->getCurrentTarget(), touch, kHeldGuestZ);
}

void Bus::onTouchEnded(eng::Touch*, eng::Event* event) {
  auto* guest = static_cast<eng::Sprite*>(event->getCurrentTarget());
  guest->setLocalZOrder(kGuestZ);
  if (nodeIntersectsNode(guest, rootChild("Bus/zebra_41"))) {
    board(guest);
    return;
  }
  eng::log("Not collided");
  passengers::putBack(guest, kGuestZ, _listGuestPos[static_cast<size_t>(guest->getTag())]);
}

void Bus::onTouchCancelled(eng::Touch*, eng::Event* event) {
  eng::Node* guest = event->getCurrentTarget();
  passengers::putBack(guest, kGuestZ, _listGuestPos[static_cast<size_t>(guest->getTag())]);
}

void Bus::board(eng::Sprite* guest) {
  ++_rightCount;
  passengers::boardVehicle(this, guest, rootChild("Bus"), rootChild("Bus/zebra_41"), _particle,
                           kSeatWalk[static_cast<size_t>(guest->getTag())], -1.f);
  // Boarding brings the count to 3; the drops at the school carry it on from there to 6.
  if (_rightCount == 3)
    _root->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { gotoSchool(); })}));
  // The sprite waits here for stepOut to show it, so it is already in place when the bus reaches
  // the school.
  guest->setPosition(schoolSideOf(guest->getTag()));
}

eng::Vec2 Bus::schoolSideOf(int tag) const {
  const Vec2& home = _listGuestPos[static_cast<size_t>(tag)];
  return {home.x - kSchoolSideShift, home.y};
}

bool Bus::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

void Bus::update(float) {
  if (!_startWheels) return;
  eng::log("_listWeel.size(): %i", static_cast<int>(_listWeel.size()));
  for (eng::Sprite* wheel : _listWeel) wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 180.f)));
  // Without this reset each frame would add one more endless turn to the wheels.
  _startWheels = false;
}
