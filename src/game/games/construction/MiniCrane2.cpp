/*
 * Sets up a crane level in which a truck loses its load, and plays it up to the crane's arrival.
 * miniCraneGame draws one of two levels, collects the truck, its loads and the crane, and starts
 * the timeline. Named events in that timeline drive the sound, the drawing order, the wheels and
 * the view, while update waits for its end to open the SOS button. onSOS then raises the stage
 * from 0 to 1 and sends the crane in.
 */
#include "game/games/construction/MiniCrane2.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/CraneKit.h"

using construction::call;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
constexpr const char* kBrakeSound = "Music/Police/Brake.mp3";
constexpr const char* kCraneParts = "Vehicles/MiniCrane.plist";
constexpr const char* kTruckParts = "Vehicles/Truck.plist";
constexpr float kTimeSpeed = 0.4f;

}  // namespace

bool MiniCrane2::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  crane::startScene(this, kMusic);
  if (!miniCraneGame()) return false;
  scheduleUpdate();
  return true;
}

bool MiniCrane2::miniCraneGame() {
  _level = levelName(eng::randomInt(0, 1));
  // The two levels share all the code below and differ here in the picture of the load and its
  // rotation.
  const bool boxes = _level == "MiniCrane4";
  _loadPicture = boxes ? "SmallGame/DumpTruck/thung.png" : "SmallGame/MiniCrane/ong.png";
  _loadRotation = boxes ? -90.f : 0.f;
  AudioManager::strVehicleChoose = _level;

  _world = eng::Node::create();
  addChild(_world, 1);
  _ui = eng::Node::create();
  addChild(_ui, 2);

  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCraneParts);
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTruckParts);
  const std::string file = "res/GameSmallScene/" + _level + ".csb";
  _root = crane::addLevelRoot(_world.get(), file, _visibleSize, "MiniCrane2");
  if (!_root) return false;

  const crane::CraneNodes craneNodes = crane::findCraneNodes(_root, file, "MiniCrane2");
  _crane = craneNodes.crane;
  _rope = craneNodes.rope;
  _hook = craneNodes.hook;
  _btnSOS = craneNodes.sos;
  _truck = construction::childNamed(_root, "TIMBER_TRUCK_40", "MiniCrane2", file.c_str());
  _hanging = construction::childNamed(_rope, "ong", "MiniCrane2", file.c_str());
  if (!craneNodes.complete() || !_truck || !_hanging) return false;

  // Every load must be present, named "ong0", "ong1" and so on; one missing node fails the whole
  // setup. The buffer of 16 holds the prefix and any int. Loads start at order -1 and are raised
  // by the "setZoder" event.
  for (int i = 0; i < kLoadCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "ong%d", i);
    eng::Node* load = construction::childNamed(_truck, name, "MiniCrane2", file.c_str());
    if (!load) return false;
    load->setLocalZOrder(-1);
    // Tag 1 keeps the loads out of the sweep for children with tag 0 further down, so this loop
    // has to run first.
    load->setTag(1);
    _listLoad.push_back(load);
  }

  crane::scaleBackdrop(_root, _visibleSize);
  animBegin();

  _btnSOS->setOpacity(0);
  _joystick = crane::createJoystick(_ui.get(), _visibleSize);
  _joystick->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) { onJoystick(type); });

  _hanging->setGlobalZOrder(100);
  for (const auto& child : _truck->getChildren())
    if (child->getTag() == 0) _listItemsTurnMoveSD.push_back(child.get());
  eng::log("_listItemsTurnMoveSD : %i", static_cast<int>(_listItemsTurnMoveSD.size()));

  // The view starts to follow the truck after half a second. The wait runs on the joystick, so
  // stopping the actions of _world does not cancel it.
  _joystick->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.5f), call([this] { _world->runAction(crane::FollowBelow::create(_truck)); })}));
  return true;
}

void MiniCrane2::animBegin() {
  _timeline = eng::SceneDocument::loadTimeline("res/GameSmallScene/" + _level + ".csb");
  if (!_timeline) {
    // Without its arrival the truck simply stands there; the game goes on.
    eng::log("MiniCrane2: %s has no timeline", _level.c_str());
    return;
  }
  _truck->runAction(_timeline);
  // Optional: a document without this node simply plays the timeline on the truck.
  if (eng::Node* fruitTruck = _root->getChildByName("FruitTruck")) _timeline->attachTo(fruitTruck);
  // At 0.4 of normal speed, an arrival laid out for 2 s takes 5 s.
  _timeline->setTimeSpeed(kTimeSpeed);
  _timeline->setFrameEventCallback([this](const eng::FrameEvent& event) { onCreepFrameEvent(event.name); });
  // The callback is set before play starts, so that events in the first frames reach it. Without
  // looping the timeline comes to an end, which update relies on.
  _timeline->gotoFrameAndPlay(0, false);
  crane::rotateWheels(_truck);
}

// The names must match those in the level's timeline exactly; others are ignored.
void MiniCrane2::onCreepFrameEvent(const std::string& name) {
  if (name == "Brake") {
    eng::log("PLAY BRAKE");
    crane::playSpeakerEffect(kBrakeSound);
  } else if (name == "setZoder") {
    // From here the loads are drawn in front instead of behind, and the wheels stop at this event
    // rather than at the timeline's end.
    for (eng::Node* load : _listLoad) load->setLocalZOrder(1);
    crane::stopWheels(_truck);
  } else if (name == "followAction") {
    eng::log("POLLOW _>");
    // The follow on the truck has to go first, or two follows would run on _world at once. The new
    // one tracks the last load in the list.
    _world->stopAllActions();
    _world->runAction(crane::FollowBelow::create(_listLoad.back()));
  }
}

void MiniCrane2::onSOS(eng::ui::TouchEventType type) {
  // Only the start of a press at stage 0 counts, so the crane is sent in once.
  if (type != eng::ui::TouchEventType::Began || _stage != 0) return;
  _btnSOS->setEnabled(false);
  _btnSOS->setVisible(false);
  crane::driveCraneIn(_world.get(), _crane, {250.f, 30.f}, _joystick.get(), _visibleSize);
  _stage += 1;
}

void MiniCrane2::update(float) {
  crane::keepView(_world.get(), _hook, _stage != 0, _visibleSize);
  // A timeline that could not be loaded counts as finished, so the button opens all the same; the
  // flag keeps this to one time.
  if (!_accidentSeen && (!_timeline || !_timeline->isPlaying())) {
    eng::log("-DoneAction ACIDENT");
    _accidentSeen = true;
    crane::openSOS(_btnSOS, [this](eng::ui::TouchEventType type) { onSOS(type); });
  }
}
