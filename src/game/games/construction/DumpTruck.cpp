/*
 * Builds the dump truck scene and carries the truck through its journey by chained actions. A full
 * load leads through activeTurn2 and addEvent to a listener on the truck's button; the press runs
 * drive, and the later drives go through driveOn, which calls back on arrival. Whether a finger
 * moving on the button tips the bed depends on _turn. setRotate only raises a flag, which update
 * turns into wheel motion.
 */
#include "game/games/construction/DumpTruck.h"

#include <array>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/DumpTruckChildScript.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::kRightSound;

using construction::call;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicBusLoader.mp3";
constexpr const char* kStripPicture = "SmallGame/Loader/3.png";
constexpr const char* kTruckParts = "SmallGame/DumpTruck/dumptruck.plist";
constexpr const char* kDustPicture = "Par/RoadRoller/dat2.png";
constexpr const char* kSparkleFile = "Par/rightPar.plist";
constexpr const char* kHintPicture = "Home/guide.png";
constexpr std::array<const char*, 2> kWheelNames = {"SandTruck2_6", "SandTruck2_6_0"};
constexpr const char* kThirdWheel = "SandTruck2_6_1";
// dump fades in the second and third of a trio: cat2_66 and cat3_67 at the first hole, the names
// ending in _0 at the second.
constexpr std::array<const char*, 6> kHeaps = {"cat1_65", "cat2_66", "cat3_67", "cat1_65_0", "cat2_66_0", "cat3_67_0"};
// How far the world scrolls on each drive, and how far the truck moves on
// the screen meanwhile.
constexpr float kWorldStep = 2000.f;
constexpr float kDriveSeconds = 4.f;
const eng::Color4F kYellow{1, 1, 0, 1};

}  // namespace

eng::RefPtr<eng::Scene> DumpTruck::createScene() {
  return SceneFactory::createScene<DumpTruck>(eng::PhysicsWorld::createScene());
}

bool DumpTruck::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  construction::openGameScene(this, kMusic);
  if (!dumpTruckGame()) return false;
  scheduleUpdate();
  return true;
}

eng::Node* DumpTruck::need(eng::Node* parent, const std::string& name) const {
  return construction::childNamed(parent, name, "DumpTruck", kSceneFile);
}

eng::Node* DumpTruck::truckButton() const { return _truck ? _truck->getChildByName(kButtonName) : nullptr; }

bool DumpTruck::dumpTruckGame() {
  AudioManager::strVehicleChoose = "DumpTruck";
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTruckParts);
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "DumpTruck");
  if (!_root) return false;
  _nodeBg = need(_root, "NodeBg");
  _truck = need(_root, "SandTruck1_5");
  _bed = need(_truck, "Dump_Truck_3_42");
  _load = need(_truck, "Sand2_8");
  eng::Node* spots = need(_nodeBg, "NodeVatCan");
  // Later code uses these nodes without testing them, so one missing part stops the scene here.
  // The dust and the sparkles below are optional, and their uses test for null.
  if (!_nodeBg || !_truck || !_bed || !_load || !spots || !truckButton()) return false;

  construction::LoaderScoop::Definition scoop;
  scoop.layer = this;
  scoop.root = _root;
  scoop.world = _nodeBg;
  scoop.truck = _truck;
  scoop.board = _nodeBg;
  scoop.targetCount = kScoops;
  scoop.loaderZOrder = 20;
  scoop.spillZOrder = 1;
  // _turn leaves Scooping at once, although the button answers only about 3.7 seconds later, after
  // activeTurn2's waits of 3.5 and 0.2.
  scoop.onFull = [this] {
    activeTurn2();
    _turn = FirstStretch;
    _scoop.close();
  };
  if (!_scoop.create(scoop)) return false;

  _strip.create(this, kStripPicture, _visibleSize);
  for (const char* name : kHeaps)
    if (eng::Node* heap = need(_nodeBg, name)) heap->setScaleX(2.f);
  for (const char* name : kWheelNames)
    if (eng::Node* wheel = _truck->getChildByName(name)) _listWeel.push_back(wheel);
  if (eng::Node* wheel = _truck->getChildByName(kThirdWheel)) _otherWheels.push_back(wheel);

  _dust = dynamic_cast<eng::ParticleSystem*>(_truck->getChildByName("Par"));
  if (_dust) {
    if (eng::Texture* texture = eng::TextureCache::getInstance()->addImage(kDustPicture)) _dust->setTexture(texture);
    _dust->setStartColor(kYellow);
    _dust->setEndColor(kYellow);
    _dust->stopSystem();
  } else {
    eng::log("DumpTruck: %s has no dust particles \"Par\"; the dump raises none", kSceneFile);
  }
  _emitter = eng::ParticleSystem::create(kSparkleFile);
  if (_emitter) {
    _emitter->setBlendAdditive(true);
    _emitter->setStartColor(kYellow);
    _emitter->setEndColor(kYellow);
    _emitter->setName("_emitter");
    _emitter->stopSystem();
    addChild(_emitter, 500);
  }

  // A child with another name than kSpotName counts as an obstacle and has to be cleared too.
  // Child order matters, since stretchOf goes by position in these lists.
  for (const auto& child : spots->getChildren())
    (child->getName() == kSpotName ? _listPlace : _listObstacle).push_back(child.get());
  // The truck leaves a stretch only when place has taken its last obstacle. With no obstacle place
  // never runs, and with 5 obstacles on 4 spots the fifth finds none free, so both cases are
  // refused.
  for (int stretch : {0, 1}) {
    int obstacles = 0, places = 0;
    for (eng::Node* node : _listObstacle) obstacles += stretchOf(node) == stretch;
    for (eng::Node* node : _listPlace) places += stretchOf(node) == stretch;
    if (obstacles == 0 || places < obstacles) {
      eng::log("DumpTruck: %s holds %d obstacles and %d spots on stretch %d; the game needs an obstacle and a spot for each",
               kSceneFile, obstacles, places, stretch + 1);
      return false;
    }
  }
  return true;
}

// Position in its own list decides: with kFirstStretch at 5, indexes 0 to 4 give stretch 0 and
// later ones give 1, for obstacles and spots alike. A node in neither list gives -1.
int DumpTruck::stretchOf(const eng::Node* node) const {
  for (const std::vector<eng::Node*>* list : {&_listObstacle, &_listPlace}) {
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i] == node) return i < static_cast<size_t>(kFirstStretch) ? 0 : 1;
  }
  return -1;
}

void DumpTruck::activeTurn2() {
  runAction(eng::Sequence::create({eng::DelayTime::create(3.5f), call([this] {
                                     _truck->runAction(eng::Sequence::create(
                                         {eng::DelayTime::create(0.2f), call([this] { addEvent(); })}));
                                     // The pulse repeats beside the wait for addEvent until drive
                                     // stops the truck's actions.
                                     _truck->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                         {eng::DelayTime::create(1.f), eng::ScaleTo::create(0.5f, 0.8f),
                                          eng::ScaleTo::create(0.5f, 0.9f)})));
                                   })}));
}

void DumpTruck::addEvent() {
  _driveButtonAnswers = true;
  if (auto* button = dynamic_cast<eng::ui::Button*>(truckButton()))
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); });
}

void DumpTruck::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  // _buttonPressed is never cleared, so drive runs once. dump raises _turn, for instance from
  // FirstSwipe (3) to 4, so further Moved reports of the same swipe do nothing.
  if (type == eng::ui::TouchEventType::Began && button && button->getName() == kButtonName && !_buttonPressed) {
    drive();
  } else if (type == eng::ui::TouchEventType::Moved && (_turn == FirstSwipe || _turn == SecondSwipe)) {
    dump();
  }
}

void DumpTruck::drive() {
  _buttonPressed = true;
  eng::log("btn");
  _truck->stopAllActions();
  _truck->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.75f), eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 0.85f),
       eng::DelayTime::create(0.7f), call([this] {
         setRotate();
         _scoop.hideBoard();
         // While the world goes 2000 left the truck goes 700 left, so it gains 1300 on the road.
         _nodeBg->runAction(eng::MoveBy::create(kDriveSeconds, {-kWorldStep, 0}));
       }),
       eng::MoveBy::create(kDriveSeconds, {-700, 0}), eng::DelayTime::create(0.1f), call([this] {
         // This adds a listener to every obstacle, of both stretches, so the sequence must run
         // only once.
         addListenerToVatCan();
         disableRotate();
       })}));
}

// The callback is copied into the sequence because it runs about 4.1 seconds later. Measured from
// the loader, the truck stands at -700 after drive, -100 at the first hole, -800 at the second
// stretch and -100 at the second hole; dump's moves of -600 and 600 cancel out.
void DumpTruck::driveOn(float dx, std::function<void()> arrived) {
  _truck->stopAllActions();
  _truck->runAction(eng::Sequence::create(
      {call([this] {
         setRotate();
         _nodeBg->runAction(eng::MoveBy::create(kDriveSeconds, {-kWorldStep, 0}));
       }),
       eng::MoveBy::create(kDriveSeconds, {dx, 0}), eng::DelayTime::create(0.1f), call([this, arrived] {
         disableRotate();
         arrived();
       })}));
}

// _turn changes on arrival, so a finger moving on the button during the drive does not tip the
// bed.
void DumpTruck::gotoHole1() {
  driveOn(600.f, [this] {
    _turn = FirstSwipe;
    createGuiMove(truckButton());
  });
}

void DumpTruck::gotoHole2() {
  driveOn(700.f, [this] { _turn = SecondSwipe; });
}

// The obstacles have had their listeners since the first stretch, so opening the second is enough
// to let them be dragged.
void DumpTruck::activeTurn3() {
  driveOn(-700.f, [this] { openStretch(1); });
}

// The angle is read later, in update, so a change of direction must set _wheelAngle before then,
// as dump does with -150 for backing up.
void DumpTruck::setRotate() {
  _startWheels = true;
  _truckSound.start(kEngineLoop, AudioManager::volume);
}

void DumpTruck::disableRotate() {
  eng::log("DISABLE ROTATE");
  construction::stopWheels(_listWeel);
  construction::stopWheels(_otherWheels);
  _truckSound.stop();
}

void DumpTruck::createGuiMove(eng::Node* node) {
  if (!node) return;
  eng::RefPtr<eng::Sprite> hand = eng::Sprite::create(kHintPicture);
  hand->setGlobalZOrder(100);
  hand->setPosition(convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())));
  addChild(hand, 100);
  hand->runAction(eng::Sequence::create(
      {eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f),
       eng::MoveBy::create(1.f, {0, 100}), eng::DelayTime::create(1.f), eng::FadeOut::create(0.2f),
       eng::DelayTime::create(0.1f), eng::RemoveSelf::create()}));
}

// Both sequences run on _root, so controlEndGame's stopAllActions also ends the repeating one:
// bursts at 1.5, 3 and 4.5 seconds, the end at 5.
void DumpTruck::isWin() {
  _gameWon = true;
  eng::log("WIN");
  AudioManager::playEffect(kRightSound);
  _root->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(1.5f), call([this] { ranEndParticle(); })})));
  _root->runAction(eng::Sequence::create({eng::DelayTime::create(5.f), call([this] { controlEndGame(); })}));
}

void DumpTruck::ranEndParticle() { construction::dropEndBursts(this, _visibleSize, _particle, _particle2); }

void DumpTruck::controlEndGame() {
  _root->stopAllActions();
  // The end layer takes over: no engine or stones go on under it.
  _truckSound.stop();
  _stoneSound.stop();
  AudioManager::getInstance()->createEndGame(this);
}

std::unique_ptr<ChildScript> DumpTruck::createChildScript() { return std::make_unique<DumpTruckChildScript>(*this); }

void DumpTruck::update(float dt) {
  // The flag is dropped after one pass, so turnWheels is called once for a start and not on every
  // frame.
  if (_startWheels) {
    eng::log("_listWeel.size(): %i", static_cast<int>(_listWeel.size()));
    construction::turnWheels(_listWeel, static_cast<float>(_wheelAngle), 0.5f);
    construction::turnWheels(_otherWheels, static_cast<float>(_wheelAngle), 0.5f);
    _startWheels = false;
  }
  _strip.scroll(dt);
}
