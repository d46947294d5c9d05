/*
 * Builds the race layer around the vehicle picked in AudioManager::strVehicleChoose. The vehicle
 * and its control panel come from scene documents, whose nodes are looked up by name or tag and
 * kept as plain pointers while the scene tree holds the nodes. The body and wheels then get
 * physics bodies, and the street is laid out. The springs wait for onEnter, when the bodies are in
 * the physics world. From then on three scheduled calls (changeRPM, myUpdatePhysic and update) run
 * the race.
 */
#include "game/drive/RaceScene.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/DriveKit.h"
#include "game/drive/RaceChildScript.h"

using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/music_race.mp3";
constexpr const char* kRiderJson = "res/Spine/RabitRace/rabbit_motor.json";
constexpr const char* kRiderAtlas = "res/Spine/RabitRace/rabbit_motor.atlas";
constexpr int kFrontWheelTag = 0;
constexpr int kRearWheelTag = 1;
constexpr int kWheelBodyTag = 128;
constexpr float kBodyMass = 500.f;
constexpr float kFrontWheelMass = 150.f;
constexpr float kRearWheelMass = 70.f;
constexpr float kBodyAngularDamping = 8.f;
constexpr float kBodyAngularVelocityLimit = 2.f;  // radians a second

// The two vehicles the race knows.
struct RaceVehicle {
  // Compared letter for letter with the chosen vehicle's name, so the spelling here has to match
  // what AudioManager::strVehicleChoose holds.
  const char* name;
  const char* document;
  Vec2 position;
  float riderScale;
  // Z-order of the rabbit among the body's children: 1 on the motorcycle, -1 in the car.
  int riderZ;
};
constexpr RaceVehicle kVehicles[] = {
    {"Motocycle", "Race/RaceTest.csb", {-350.f, -90.f}, 1.2f, 1},
    {"Car", "Race/CarRace.csb", {-350.f, -100.f}, 0.7f, -1},
};

// The returned reference points into the constant table, so it stays valid for the whole run. The
// match is exact: "Motocycle" gives the first row, while "motocycle" or an empty name falls
// through to the car.
const RaceVehicle& raceVehicle(const std::string& name) {
  for (const RaceVehicle& vehicle : kVehicles)
    if (name == vehicle.name) return vehicle;
  return kVehicles[1];  // any other name drives the car
}

// Each wheel is sprung to the body (DriveKit): front, rear.
constexpr WheelSpring kWheelSprings[] = {{40.f, 80.f, 60000.f, 1800.f}, {40.f, 80.f, 40000.f, 1400.f}};

}  // namespace

eng::RefPtr<eng::Scene> RaceScene::createScene() {
  eng::RefPtr<eng::Scene> scene = eng::PhysicsWorld::createScene();
  eng::PhysicsWorld* world = scene->getPhysicsWorld();
  world->setGravity({0.f, kGravityY});
  // The layer steps the world itself, three sub-steps a frame.
  world->setAutoStep(false);
  return SceneFactory::createScene<RaceScene>(scene);
}

// The order matters. _visibleSize is needed to place the panel and the street, the random seed
// must precede the random sizes of the items, and the layers must exist before anything is added
// to them. createVehicle uses the document nodes without null checks, so it may run only after
// loadDocuments has returned true.
bool RaceScene::init() {
  _vehicle = AudioManager::strVehicleChoose;
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  AudioManager::getInstance()->createHomeBtn(this);

  const DriveLayers layers = addDriveLayers(this);
  _worldLayer = layers.world;
  _controlLayer = layers.control;

  if (!loadDocuments()) return false;
  createVehicle();
  addWallBehind();
  createItemGame();

  // The zoom is the world layer's z position, so the two are set together here.
  _zoom = 100;
  _worldLayer->setPositionZ(static_cast<float>(_zoom));
  schedule([this](float dt) { changeRPM(dt); }, "changeRPM");
  schedule([this](float dt) { myUpdatePhysic(dt); }, "myUpdatePhysic");
  scheduleUpdate();
  return true;
}

// Fills the node pointers that the rest of the class relies on and returns true only when the
// required ones were found. They do not own their nodes; these live as long as the two document
// roots stay in their layers.
bool RaceScene::loadDocuments() {
  const RaceVehicle& vehicle = raceVehicle(_vehicle);
  _riderScale = vehicle.riderScale;
  _riderZ = vehicle.riderZ;
  // Both documents are loaded before either is attached, so a missing one leaves the layers
  // untouched.
  eng::RefPtr<eng::Node> vehicleRoot = eng::SceneDocument::load(vehicle.document);
  eng::RefPtr<eng::Node> panel = eng::SceneDocument::load("Race/Control.csb");
  if (!vehicleRoot || !panel) {
    eng::log("RaceScene: %s or Race/Control.csb cannot be loaded; no race", vehicle.document);
    return false;
  }
  vehicleRoot->setPosition(vehicle.position);
  vehicleRoot->setAnchorPoint({0.5f, 0.5f});
  vehicleRoot->setName("VehicleNode");
  _worldLayer->addChild(vehicleRoot, 100);
  panel->setPosition(_visibleSize.width / 2, _visibleSize.height / 3);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setName("ControlNode");
  _controlLayer->addChild(panel, 100);

  // Node_1 holds the body and both wheels. If it is missing, the lookups below give null instead
  // of crashing, and the check at the end rejects the document.
  _vehicleNode = vehicleRoot->getChildByName("Node_1");
  _theBody = _vehicleNode ? _vehicleNode->getChildByName<eng::Sprite>("TheBody") : nullptr;
  _btnBrake = panel->getChildByName<eng::ui::Button>("btnLeft");
  _btnGas = panel->getChildByName<eng::ui::Button>("BtnRight");
  _stopSign = panel->getChildByName("stop_1");
  eng::Sprite* front = _vehicleNode ? _vehicleNode->getChildByTag<eng::Sprite>(kFrontWheelTag) : nullptr;
  eng::Sprite* rear = _vehicleNode ? _vehicleNode->getChildByTag<eng::Sprite>(kRearWheelTag) : nullptr;
  if (_theBody) {
    _jumpArea = _theBody->getChildByName("white_1_0");
    _flagSensor = _theBody->getChildByName("white_1");
    _overturnSensor = _theBody->getChildByName("white_1_0_0");
  }
  // Without these the race cannot be driven, won or lost: the child gets
  // the home button alone rather than a vehicle that does nothing.
  if (!_theBody || !front || !rear || !_btnBrake || !_btnGas || !_stopSign || !_jumpArea || !_flagSensor ||
      !_overturnSensor) {
    eng::log("RaceScene: %s or Race/Control.csb lacks a node the race needs; no race", vehicle.document);
    return false;
  }
  // Front before rear: createVehicleBodies and joinSuspension pick mass and spring by the same
  // index.
  _listWheel = {front, rear};
  return true;
}

void RaceScene::createVehicle() {
  auto pedal = [this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); };
  _btnBrake->addTouchEventListener(pedal);
  _btnGas->addTouchEventListener(pedal);
  // Hidden through opacity, not visibility, so the sign has to be faded in to be seen.
  _stopSign->setOpacity(0);

  _jumpListener = eng::EventListenerTouchOneByOne::create();
  _jumpListener->setSwallowTouches(true);
  _jumpListener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    const eng::Size& size = _jumpArea->getContentSize();
    // Testing in the jump area's own space keeps the tap correct while the vehicle tilts and the
    // world layer scrolls under the camera.
    const Vec2 local = _jumpArea->convertToNodeSpace(touch->getLocation());
    // Returning false leaves the touch to other listeners; returning true claims it, and
    // swallowing then keeps it from them.
    if (!eng::Rect(0.f, 0.f, size.width, size.height).containsPoint(local)) return false;
    onJumpTouched();
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_jumpListener, _jumpArea);

  createRider();
  createVehicleBodies();

  eng::Director::getInstance()->setProjection(eng::Director::Projection::ThreeD);
  // Follow moves the world layer, not the race layer, so the control panel and the background
  // strips do not travel with the vehicle.
  _worldLayer->runAction(eng::Follow::createWithOffset(_theBody, 0.f, 0.f));
}

// The rider is a child of the body, so it moves and tilts with it and needs no physics of its own.
// A missing seat node is logged but does not stop the race.
void RaceScene::createRider() {
  eng::RefPtr<eng::SkeletonAnimation> rider =
      eng::SkeletonAnimation::createWithJsonFile(kRiderJson, kRiderAtlas, _riderScale);
  rider->setSkin("default");
  rider->setAnimation(0, "idle", true);
  eng::Node* seat = _theBody->getChildByName("rabit_1");
  if (seat) rider->setPosition(seat->getPosition());
  else eng::log("RaceScene: the vehicle has no rabit_1; the rabbit sits at the body's corner");
  rider->setName("rider");
  _theBody->addChild(rider, _riderZ);
}

void RaceScene::createVehicleBodies() {
  const eng::Size bodySize = _theBody->getContentSize();
  // The box is smaller than the picture: a 300 by 200 body would get a box 200 wide and 40 high.
  eng::RefPtr<eng::PhysicsBody> body = eng::PhysicsBody::createBox(
      {bodySize.width / 1.5f, bodySize.height / 5.f}, eng::PhysicsMaterial{0.05f, 0.f, 2.f});
  body->setMass(kBodyMass);
  body->setCategoryBitmask(eng::PhysicsShape::kAllBits);
  body->setCollisionBitmask(eng::PhysicsShape::kAllBits);
  body->setContactTestBitmask(eng::PhysicsShape::kAllBits);
  body->setRotationOffset(0.f);
  body->setGravityEnable(false);  // its weight is kBodyWeight, applied at every step
  // Bumps tip the light body; damping its turning lets it land on its
  // wheels. It still overturns when thrown hard enough.
  body->setAngularDamping(kBodyAngularDamping);
  body->setAngularVelocityLimit(kBodyAngularVelocityLimit);
  body->setDynamic(true);
  _theBody->setPhysicsBody(body);

  // Same order as _listWheel: front, then rear.
  const float masses[] = {kFrontWheelMass, kRearWheelMass};
  for (size_t i = 0; i < _listWheel.size(); ++i) {
    eng::Sprite* wheel = _listWheel[i];
    // The radius comes from the picture's width alone, which fits a round wheel whose picture has
    // no margin.
    eng::RefPtr<eng::PhysicsBody> wheelBody = eng::PhysicsBody::createCircle(
        wheel->getContentSize().width / 2.f, eng::PhysicsMaterial{0.01f, 0.f, 10.f});
    wheelBody->setTag(kWheelBodyTag);
    wheelBody->setMass(masses[i]);
    wheelBody->setCategoryBitmask(eng::PhysicsShape::kAllBits);
    wheelBody->setCollisionBitmask(eng::PhysicsShape::kAllBits);
    wheelBody->setContactTestBitmask(eng::PhysicsShape::kAllBits);
    wheel->setPhysicsBody(wheelBody);
  }
}

void RaceScene::onEnter() {
  eng::Layer::onEnter();
  // The bodies are in the world now: join the wheels where the drawing
  // puts them, resting on the street, before the world has stepped once.
  joinSuspension();
}

// Runs its work once, even if the layer is entered again. The flag is set after the world has been
// found, so an entry without a world leaves the joining to a later one.
void RaceScene::joinSuspension() {
  if (_suspensionJoined || !_theBody) return;
  _world = physicsWorldOf(this, "RaceScene");
  if (!_world) return;
  _suspensionJoined = true;
  eng::PhysicsBody* body = _theBody->getPhysicsBody();
  for (size_t i = 0; i < _listWheel.size(); ++i)
    joinSprungWheel(_world, body, _listWheel[i]->getPhysicsBody(), kWheelSprings[i]);
}

// Adds the offsets of the body in Node_1, of Node_1 in the root and of the root in the world
// layer. With the root at -350, Node_1 at 50 and the body at 100 the result is -200. A turned or
// scaled parent would make this plain sum wrong.
float RaceScene::vehicleX() const {
  if (!_theBody) return 0.f;
  // Neither the document's root nor "Node_1" turns or scales.
  return _theBody->getPositionX() + _vehicleNode->getPositionX() + _vehicleNode->getParent()->getPositionX();
}

std::unique_ptr<ChildScript> RaceScene::createChildScript() { return std::make_unique<RaceChildScript>(this); }
