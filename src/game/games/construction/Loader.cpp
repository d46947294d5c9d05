/*
 * Runs the loader game: the scoop fills the truck up to a random target, and a full truck wins.
 * Winning opens the truck's button through addEvent, and a press sends the truck off to the right.
 * The end comes 7 seconds after the win whether or not the button is pressed, because that timer
 * sits on _root while the press stops only the truck's actions. setRotate leaves a flag, and
 * update starts the wheels from it.
 */
#include "game/games/construction/Loader.h"

#include <array>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/LoaderChildScript.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::kRightSound;

using construction::call;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicBusLoader.mp3";
constexpr const char* kStripPicture = "SmallGame/Loader/3.png";
constexpr const char* kTruckParts = "SmallGame/DumpTruck/dumptruck.plist";
// The two wheels the game has always named, and the drawing's third one.
constexpr std::array<const char*, 2> kWheelNames = {"SandTruck2_6", "SandTruck2_6_0"};
constexpr const char* kThirdWheel = "SandTruck2_6_1";
constexpr float kWheelDegrees = 150.f;
constexpr float kWheelSeconds = 0.5f;

}  // namespace

eng::RefPtr<eng::Scene> Loader::createScene() { return SceneFactory::createScene<Loader>(eng::PhysicsWorld::createScene()); }

// The generator is seeded before loaderGame, which draws the number of scoops from it.
bool Loader::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  construction::openGameScene(this, kMusic);
  if (!loaderGame()) return false;
  scheduleUpdate();
  return true;
}

eng::Node* Loader::truckButton() const { return _truck ? _truck->getChildByName(kButtonName) : nullptr; }

bool Loader::loaderGame() {
  AudioManager::strVehicleChoose = "Loader";
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTruckParts);
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "Loader");
  if (!_root) return false;
  _truck = _root->getChildByName("SandTruck1_5");
  if (!_truck || !truckButton()) {
    eng::log("Loader: %s has no truck with a %s", kSceneFile, kButtonName);
    return false;
  }

  construction::LoaderScoop::Definition scoop;
  scoop.layer = this;
  scoop.root = _root;
  scoop.world = this;
  scoop.truck = _truck;
  scoop.board = _root;
  scoop.targetCount = eng::randomInt(kMinTarget, kMaxTarget);
  // The scoop closes and _phase changes at once, but _gameWon is set only 1.5 seconds later, in
  // isWin.
  scoop.onFull = [this] {
    _phase = Phase::Full;
    _scoop.close();
    _truck->runAction(eng::Sequence::create({eng::DelayTime::create(1.5f), call([this] { isWin(); })}));
  };
  if (!_scoop.create(scoop)) return false;

  // The strip made next takes the place of the document's own backdrop.
  if (eng::Node* backdrop = _root->getChildByName("Bg")) backdrop->setVisible(false);
  _strip.create(this, kStripPicture, _visibleSize);

  for (const char* name : kWheelNames)
    if (eng::Node* wheel = _truck->getChildByName(name)) _listWeel.push_back(wheel);
  if (eng::Node* wheel = _truck->getChildByName(kThirdWheel)) _otherWheels.push_back(wheel);
  return true;
}

void Loader::setRotate() { _startWheels = true; }

// Bursts repeat every 1.5 seconds, so four come (at 1.5, 3, 4.5 and 6) before controlEndGame stops
// _root's actions at 7.
void Loader::isWin() {
  _gameWon = true;
  eng::log("WIN");
  AudioManager::playEffect(kRightSound);
  _root->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(1.5f), call([this] { ranEndParticle(); })})));
  _truck->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), call([this] { addEvent(); })}));
  // This pulse runs beside the wait for addEvent and goes on until a press stops the truck's
  // actions.
  _truck->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::DelayTime::create(1.f), eng::ScaleTo::create(0.5f, 0.85f), eng::ScaleTo::create(0.5f, 0.9f)})));
  _root->runAction(eng::Sequence::create({eng::DelayTime::create(7.f), call([this] { controlEndGame(); })}));
}

void Loader::addEvent() {
  if (auto* button = dynamic_cast<eng::ui::Button*>(truckButton()))
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); });
}

void Loader::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  // Only the first press counts: _buttonPressed is never reset, so a later touch cannot restart
  // the exit.
  if (type != eng::ui::TouchEventType::Began || !button || button->getName() != kButtonName || _buttonPressed) return;
  _buttonPressed = true;
  _phase = Phase::Leaving;
  eng::log("btn");
  // The pulse has to end here, or its scaling would work against the press animation. One second
  // after the press the wheels start and the truck moves by one visible width in 3 seconds.
  _truck->stopAllActions();
  _truck->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.75f), eng::ScaleTo::create(0.1f, 0.95f),
                                           eng::ScaleTo::create(0.1f, 0.85f), eng::DelayTime::create(0.7f),
                                           call([this] { setRotate(); }), eng::MoveBy::create(3.f, {_visibleSize.width, 0})}));
}

void Loader::ranEndParticle() { construction::dropEndBursts(this, _visibleSize, _particle, _particle2); }

void Loader::controlEndGame() {
  // Ends the repeating bursts before the end layer is created.
  _root->stopAllActions();
  _phase = Phase::Ended;
  AudioManager::getInstance()->createEndGame(this);
}

std::unique_ptr<ChildScript> Loader::createChildScript() { return std::make_unique<LoaderChildScript>(*this); }

void Loader::update(float dt) {
  // Clearing the flag keeps turnWheels to one call for a start, while the strip scrolls on every
  // frame whether the truck moves or not.
  if (_startWheels) {
    eng::log("_listWeel.size(): %i", static_cast<int>(_listWeel.size()));
    construction::turnWheels(_listWeel, kWheelDegrees, kWheelSeconds);
    construction::turnWheels(_otherWheels, kWheelDegrees, kWheelSeconds);
    _startWheels = false;
  }
  _strip.scroll(dt);
}
