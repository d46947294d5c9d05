/*
 * Builds the train ride and answers questions about where its parts stand. Control runs from
 * createScene, which makes the physics scene, to init, which lays out the layers, takes the nodes
 * from two scene documents, gives cars and wheels their bodies and starts the frame callbacks
 * last. The springs, couplings and gears wait for onEnter, when the layer can find its physics
 * world. loadDocuments must succeed before the bodies are made, since the later steps use its
 * nodes without null checks. The lookups at the end give positions in the world layer's space, or
 * seats by name.
 */
#include "game/drive/TrainRace.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/TrainChildScript.h"

using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
constexpr const char* kTrainDocument = "Race/TrainRace_1.csb";
constexpr const char* kPanelDocument = "Race/Control.csb";
// The riders and prizes are the house's characters.
constexpr const char* kCharacterAtlas = "Plist/TRUCK_CHAR.plist";
constexpr const char* kSky = "Race/TrainMap/1/sky1.png";
// loadDocuments looks for "banhxe1" to "banhxe10" and refuses the ride unless it finds exactly
// this many.
constexpr int kWheelCount = 10;
// An index into _listWheel, which counts from 0.
constexpr int kDriveWheel = 1;  // wheel 2
constexpr int kWheelBodyTag = 128;
constexpr float kCarMass = 400.f;
constexpr float kWheelMass = 240.f;
constexpr float kCarAngularDamping = 8.f;
constexpr float kCarAngularVelocityLimit = 1.f;  // radians a second
// The camera keeps the locomotive right of the centre, so that the whole
// train is on the screen with room ahead.
constexpr Vec2 kFollowOffset{426.f, -130.f};
// Each car stands on three wheels; the locomotive on four.
struct CarWheels {
  // Also the index into the cars array of joinSuspension, so the two orders must agree.
  int car;  // 0 monkey car, 1 duck car, 2 locomotive
  // Wheel numbers count from 1; a 0 only fills an unused slot.
  int wheels[4];
  // joinSuspension reads this many entries. A count that took in a filler 0 would become index -1
  // in _listWheel.
  int count;
};
// Each of the ten wheels stands in one row only, so none is sprung to two cars. The monkey car's
// 1, 4, 5 become the _listWheel indexes 0, 3 and 4.
constexpr CarWheels kCarWheels[] = {{0, {1, 4, 5, 0}, 3}, {1, {6, 7, 8, 0}, 3}, {2, {2, 3, 10, 9}, 4}};
constexpr WheelSpring kTrainSpring{30.f, 80.f, 60000.f, 3000.f};

}  // namespace

eng::RefPtr<eng::Scene> TrainRace::createScene() {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  eng::PhysicsWorld* world = scene->getPhysicsWorld();
  world->setGravity({0.f, kGravityY});
  // With automatic stepping left on, the world would advance on its own as well as in
  // myUpdatePhysic.
  world->setAutoStep(false);  // three sub-steps a frame, by the layer
  return SceneFactory::createScene<TrainRace>(scene);
}

bool TrainRace::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  AudioManager::getInstance()->createHomeBtn(this);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAll();
  // Comes after stopAll, which would otherwise silence it at once.
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic / 2.f);

  eng::PhysicsShapeCache::getInstance()->addShapesWithFile("Race/map.plist");
  eng::RefPtr<eng::Sprite> sky = eng::Sprite::create(kSky);
  const eng::Size skySize = sky->getContentSize();
  // An empty picture would make the divisions below divide by zero. Each axis is stretched by
  // itself: a sky 960 wide on a screen 1920 wide gets a scale of 2.
  if (skySize.width > 0.f && skySize.height > 0.f) {
    sky->setScaleX(_visibleSize.width / skySize.width);
    sky->setScaleY(_visibleSize.height / skySize.height);
  }
  sky->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
  // Added to this layer rather than the world layer, so the follow action below does not move the
  // sky.
  addChild(sky, -10);

  const DriveLayers layers = addDriveLayers(this);
  _worldLayer = layers.world;
  _controlLayer = layers.control;
  if (!loadDocuments()) return false;

  // The ride starts with the listener of the first gift; checkStations puts the second one in its
  // place once a later station is left.
  auto drive = [this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); };
  _btnGo->addTouchEventListener(drive);
  _btnHorn->loadTextures("Race/coi2.png", "Race/coi1.png", "");
  // The horn sounds when the finger is lifted on it; a cancelled touch stays silent.
  _btnHorn->addTouchEventListener([](eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Ended) AudioManager::playEffect("Music/Train/Coi.mp3");
  });

  createBodyDad();
  createWheels();
  eng::Director::getInstance()->setProjection(eng::Director::Projection::ThreeD);
  _worldLayer->runAction(eng::Follow::createWithOffset(_locomotive, kFollowOffset.x, kFollowOffset.y));
  _curveChance = 0;
  addWallBehind();
  createRoad();

  // The callbacks read the wheels, the buttons and the track, so they start only after these have
  // been made.
  schedule([this](float dt) { changeRPM(dt); }, "changeRPM");
  schedule([this](float dt) { myUpdatePhysic(dt); }, "myUpdatePhysic");
  schedule([this](float dt) { updateRoad(dt); }, "updateRoad");
  scheduleUpdate();
  return true;
}

// Fills the node pointers, which the node tree owns and this class only borrows. On false some of
// them may still be null, so the caller must stop there.
bool TrainRace::loadDocuments() {
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  // The atlas goes in before the documents are loaded, so that sprites naming its frames can find
  // them.
  if (!frames->isSpriteFramesWithFileLoaded(kCharacterAtlas)) frames->addSpriteFramesWithFile(kCharacterAtlas);
  eng::RefPtr<eng::Node> train = eng::SceneDocument::load(kTrainDocument);
  eng::RefPtr<eng::Node> panel = eng::SceneDocument::load(kPanelDocument);
  if (!train || !panel) {
    eng::log("TrainRace: %s or %s cannot be loaded; no ride", kTrainDocument, kPanelDocument);
    return false;
  }
  train->setPosition(-150.f, 60.f);
  train->setAnchorPoint({0.5f, 0.5f});
  train->setName("Train");
  _worldLayer->addChild(train, 100);
  _train = train;
  panel->setPosition(_visibleSize.width / 2, _visibleSize.height / 3);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setName("control");
  _controlLayer->addChild(panel, 1);

  // A missing parent leaves the pointers below null instead of failing here; the test of complete
  // further down catches it.
  eng::Node* node1 = train->getChildByName("Node_1");
  _theBody = node1 ? node1->getChildByName("TheBody") : nullptr;
  if (_theBody) {
    _carMonkey = _theBody->getChildByName<eng::Sprite>("train13_5");
    _carDuck = _theBody->getChildByName<eng::Sprite>("train10_2");
    _locomotive = _theBody->getChildByName<eng::Sprite>("train6_16");
  }
  _btnHorn = panel->getChildByName<eng::ui::Button>("btnLeft");
  _btnGo = panel->getChildByName<eng::ui::Button>("BtnRight");
  _cloudLeft = panel->getChildByName("cloud_1_0");
  _cloudRight = panel->getChildByName("cloud_1");
  if (eng::Node* stop = panel->getChildByName("stop_1")) stop->setVisible(false);
  // Only wheels that exist are pushed, so a gap shifts the later ones: without "banhxe3", wheel 4
  // would sit at index 2. The size test then finds 9 instead of 10 and the ride is refused.
  for (int i = 1; node1 && i <= kWheelCount; ++i) {
    if (eng::Sprite* wheel = node1->getChildByName<eng::Sprite>("banhxe" + std::to_string(i)))
      _listWheel.push_back(wheel);
  }
  bool complete = _carMonkey && _carDuck && _locomotive && _btnHorn && _btnGo && _cloudLeft && _cloudRight &&
                  _listWheel.size() == kWheelCount;
  // The cars and the locomotive are known to exist from here on, so their children can be looked
  // up.
  if (complete) {
    for (const char* name : {"duck", "duck_0"}) _seats.push_back(_carDuck->getChildByName<eng::Sprite>(name));
    // The locomotive has a child called "monkey" too, a prize; the two are told apart by the
    // parent that is searched.
    for (const char* name : {"monkey", "monkey_0"}) _seats.push_back(_carMonkey->getChildByName<eng::Sprite>(name));
    _gifts[0] = _locomotive->getChildByName<eng::Sprite>("spCandy");
    _gifts[1] = _locomotive->getChildByName<eng::Sprite>("spCandy_0");
    _giftAnimation = _locomotive->getChildByName<eng::Sprite>("animation");
    // The order matters: _prizeIndex runs from 1 to 4, and giveGift shows the entry at _prizeIndex
    // - 1.
    for (const char* name : {"pig", "fox", "monkey", "dinosaurs"})
      _prizes.push_back(_locomotive->getChildByName<eng::Sprite>(name));
    // Missing seats and prizes were pushed as null. They must be caught here, because seat and
    // seatPlace read the name of the entries without a check.
    for (eng::Sprite* node : _seats) complete = complete && node;
    for (eng::Sprite* node : _prizes) complete = complete && node;
    complete = complete && _gifts[0] && _gifts[1] && _giftAnimation && _locomotive->getChildByName("train1_1");
  }
  // Without these the train cannot run its service: the child gets the
  // home button alone rather than a ride that sticks.
  if (!complete) {
    eng::log("TrainRace: %s or %s lacks a node the ride needs; no ride", kTrainDocument, kPanelDocument);
    return false;
  }
  // Keeps the place and scale each seat starts with, at the same index as in _seats; seatPlace
  // relies on the three lists staying in step.
  for (eng::Sprite* seatSprite : _seats) {
    seatSprite->setLocalZOrder(-10);
    _seatPlaces.push_back(seatSprite->getPosition());
    _seatScales.push_back(seatSprite->getScale());
  }
  if (eng::Node* rabbit = _locomotive->getChildByName("Rabbit")) rabbit->setLocalZOrder(-10);
  for (eng::Node* car : {static_cast<eng::Node*>(_carMonkey), static_cast<eng::Node*>(_carDuck),
                         static_cast<eng::Node*>(_locomotive)})
    for (const char* detail : {"train14_6", "train11_3", "train8_18"})
      if (eng::Node* node = car->getChildByName(detail)) node->setLocalZOrder(-1);
  return true;
}

// Gives each car a box two thirds of its picture's height: a car 150 high gets a box 100 high. The
// monkey car's box is also narrowed to 80 percent of its width.
void TrainRace::createBodyDad() {
  for (eng::Sprite* car : {_carMonkey, _carDuck, _locomotive}) {
    const eng::Size size = car->getContentSize();
    const float width = car == _carMonkey ? size.width * 0.8f : size.width;
    eng::RefPtr<eng::PhysicsBody> body =
        eng::PhysicsBody::createBox({width, size.height / 1.5f}, eng::PhysicsMaterial{0.05f, 0.f, 2.f});
    body->setMass(kCarMass);
    body->setCategoryBitmask(eng::PhysicsShape::kAllBits);
    // Clears the track's bit and keeps the others. kTrackCategory is 1 shifted by one, the value
    // 2, so the mask becomes 0xFFFFFFFD.
    body->setCollisionBitmask(eng::PhysicsShape::kAllBits & ~kTrackCategory);
    body->setContactTestBitmask(eng::PhysicsShape::kAllBits);
    body->setRotationEnable(true);
    // The cars rest on their springs; damping their turning keeps a dip or
    // a bump from tipping them.
    body->setAngularDamping(kCarAngularDamping);
    body->setAngularVelocityLimit(kCarAngularVelocityLimit);
    body->setDynamic(true);
    car->setPhysicsBody(body);
  }
}

// Gives each wheel a round body with half its picture's width as radius, so a picture 120 wide
// rolls on a radius of 60. The bodies must exist before joinSuspension ties them together.
void TrainRace::createWheels() {
  for (size_t i = 0; i < _listWheel.size(); ++i) {
    eng::Sprite* wheel = _listWheel[i];
    eng::RefPtr<eng::PhysicsBody> body =
        eng::PhysicsBody::createCircle(wheel->getContentSize().width / 2.f, eng::PhysicsMaterial{0.01f, 0.f, 2.f});
    body->setTag(kWheelBodyTag);
    body->setMass(kWheelMass);
    // Wheels 7 and 9 only turn with the others: they touch nothing, and
    // without weight they stay level with the wheels that carry the train.
    const bool touches = i != 6 && i != 8;
    // With no bits in its category or masks, a body matches no other shape.
    const uint32_t bits = touches ? eng::PhysicsShape::kAllBits : 0u;
    body->setGravityEnable(touches);
    body->setCategoryBitmask(bits);
    body->setCollisionBitmask(bits);
    body->setContactTestBitmask(bits);
    wheel->setPhysicsBody(body);
  }
}

void TrainRace::addWallBehind() {
  eng::RefPtr<eng::Node> ground = eng::Node::create();
  ground->setTag(301);
  ground->setName("eNode");
  _worldLayer->addChild(ground);
  // Used without a null check, since loadDocuments refuses a locomotive that lacks this child.
  eng::Node* chimney = _locomotive->getChildByName("train1_1");
  _smoke = eng::ParticleSystem::create("Par/khoiEndPar.plist");
  _smoke->setStartSize(0.f);
  _smoke->setLife(0.4f);
  _smoke->setStartSizeVar(100.f);
  _smoke->setEndSize(0.f);
  _smoke->setAngle(60.f);
  _smoke->setSpeed(430.f);
  // The strong pull to the left bends the rising puffs back over the cars while the train runs to
  // the right.
  _smoke->setGravity({-2500.f, 0.f});
  _smoke->setPosVar({20.f, 10.f});
  _smoke->setPosition(25.f, 100.f);
  chimney->addChild(_smoke, -1);
}

// The base class goes first. The layer can enter more than once, and joinSuspension guards itself
// against joining twice.
void TrainRace::onEnter() {
  eng::Layer::onEnter();
  joinSuspension();
}

void TrainRace::joinSuspension() {
  if (_suspensionJoined || !_locomotive) return;
  _world = physicsWorldOf(this, "TrainRace");
  // Leaves before the flag is set, so that a later entry can try again. Until then myUpdatePhysic
  // does nothing, because _world is null.
  if (!_world) return;
  _suspensionJoined = true;
  eng::Sprite* cars[] = {_carMonkey, _carDuck, _locomotive};
  for (const CarWheels& set : kCarWheels) {
    eng::PhysicsBody* car = cars[set.car]->getPhysicsBody();
    for (int k = 0; k < set.count; ++k)
      joinSprungWheel(_world, car, _listWheel[static_cast<size_t>(set.wheels[k] - 1)]->getPhysicsBody(), kTrainSpring);
  }
  // The couplings: a rod from each car's front to the back of the one ahead.
  for (int i = 0; i < 2; ++i) {
    // With i = 0 the monkey car is tied to the duck car, with i = 1 the duck car to the
    // locomotive.
    eng::PhysicsBody* back = cars[i]->getPhysicsBody();
    eng::PhysicsBody* front = cars[i + 1]->getPhysicsBody();
    const float backHalf = cars[i]->getContentSize().width / 2;
    const float frontHalf = cars[i + 1]->getContentSize().width / 2;
    // Through the back car's centre, so that pulling and pushing do not
    // tip the cars.
    const float backY = 0.f;
    // Brings the front anchor level with the back car's centre. With the back car at y 40 and the
    // front one at 55 this is -15, so the rod starts out horizontal.
    const float frontY = cars[i]->getPositionY() - cars[i + 1]->getPositionY();
    eng::RefPtr<eng::PhysicsJoint> rod =
        eng::PhysicsJoint::createDistance(back, front, {backHalf, backY}, {-frontHalf, frontY});
    // Coupled cars may overlap at their ends without pushing each other apart.
    rod->setCollisionEnable(false);
    _world->addJoint(rod);
  }
  // Every wheel turns with the drive wheel; the smaller ones faster, so
  // that all rims run at one speed.
  eng::Sprite* driveSprite = _listWheel[kDriveWheel];
  eng::PhysicsBody* drive = driveSprite->getPhysicsBody();
  for (size_t i = 0; i < _listWheel.size(); ++i) {
    // The drive wheel cannot be geared to itself.
    if (i == kDriveWheel) continue;
    // Chipmunk keeps b's angle x ratio at a's angle: b turns 1 / ratio as fast.
    const float ratio = _listWheel[i]->getContentSize().width / driveSprite->getContentSize().width;
    // A wheel 60 wide beside a drive wheel 120 wide gives a ratio of 0.5 and turns twice as fast.
    _world->addJoint(eng::PhysicsJoint::createGear(drive, _listWheel[i]->getPhysicsBody(), 0.f, ratio));
  }
}

bool TrainRace::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

eng::Sprite* TrainRace::seat(const std::string& name) const {
  for (eng::Sprite* s : _seats)
    if (s->getName() == name) return s;
  return nullptr;
}

Vec2 TrainRace::seatPlace(const std::string& name) const {
  for (size_t i = 0; i < _seats.size(); ++i)
    if (_seats[i]->getName() == name) return _seatPlaces[i];
  // An unknown name gives (0, 0), which looks like a real place; seat tells the two apart by
  // returning null.
  return {};
}

float TrainRace::locomotiveFrontX() const {
  const eng::Size size = _locomotive->getContentSize();
  // Takes the middle of the right edge through world space, so the car's tilt and the scrolling of
  // the layer are both accounted for.
  return _worldLayer->convertToNodeSpace(_locomotive->convertToWorldSpace({size.width, size.height / 2})).x;
}

float TrainRace::markerX(int station) const {
  // The station must be 0 to 2 and its marker already placed. checkStations tests _stationShown
  // first and so does not ask too early.
  eng::Node* marker = _markers[station];
  return _worldLayer->convertToNodeSpace(marker->convertToWorldSpace({0.f, 0.f})).x;
}

// The caller owns the script, but the script keeps a plain pointer to this ride and must not be
// used after the ride is gone.
std::unique_ptr<ChildScript> TrainRace::createChildScript() { return std::make_unique<TrainChildScript>(this); }
