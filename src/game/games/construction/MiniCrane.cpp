/*
 * Sets up one crane level and plays its opening, from the crash to the moment the crane drives in.
 * init leads to miniCraneGame, which picks the level from a mode kept in AudioManager, loads its
 * document, collects the nodes and starts the crash timeline. update then waits for that timeline
 * to end and opens the SOS button, and onSOS moves the stage from Crash to Lowering, after which
 * the joystick has its turn. The mode outlives the scene, and that is how one level leads to the
 * next.
 */
#include "game/games/construction/MiniCrane.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/CraneKit.h"

namespace {

constexpr const char* kMusic = "Music/BgMusic/music2.mp3";
constexpr const char* kCrashSound = "Music/MiniCrane/touchStone.mp3";
constexpr const char* kRabbitJson = "res/Spine/RabitRace/rabbit_motor.json";
constexpr const char* kRabbitAtlas = "res/Spine/RabitRace/rabbit_motor.atlas";
// Every crashed car of the three levels comes from the vehicle library.
constexpr const char* kVehicleParts[] = {"Vehicles/MiniCrane.plist", "Vehicles/Car.plist", "Vehicles/Police.plist",
                                         "Vehicles/Motocycle.plist"};

}  // namespace

// Each row names the mode that follows it: 0 leads to 1, 1 to 2, and 2 back to 0. A mode outside 0
// to 2 is logged and treated as 0, so the index always fits the table.
const MiniCrane::Level& MiniCrane::levelOfMode(int mode) {
  static const Level levels[] = {
      {"MiniCrane", 1, 0.7f, 340.f},
      {"MiniCrane1", 2, 0.5f, 375.f},
      {"MiniCrane2", 0, 0.9f, 375.f},
  };
  if (mode < 0 || mode > 2) {
    eng::log("MiniCrane: level mode %d is out of range; the first level plays", mode);
    mode = 0;
  }
  return levels[mode];
}

eng::RefPtr<eng::Scene> MiniCrane::createSceneFromPuzzle() {
  // Must come before createScene, because miniCraneGame reads the mode while the level is being
  // built.
  AudioManager::iMiniCraneMode = 0;
  return createScene();
}

bool MiniCrane::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  crane::startScene(this, kMusic);
  if (!miniCraneGame()) return false;
  scheduleUpdate();
  return true;
}

bool MiniCrane::miniCraneGame() {
  const Level& level = levelOfMode(AudioManager::iMiniCraneMode);
  _level = level.name;
  // The mode moves on at entry, not at the win, so from here on it names the next scene's level.
  // Entering with 2 plays "MiniCrane2" and leaves 0 behind; entering with 7 plays the first level
  // and leaves 1.
  AudioManager::iMiniCraneMode = level.nextMode;
  _rabbitScale = level.rabbitScale;
  _rabbitX = level.rabbitX;
  AudioManager::strVehicleChoose = _level;
  if (_level == "MiniCrane") _liftedParts = {"car_5_4", "car_3_2", "car_4_3"};
  if (_level == "MiniCrane1") _liftedParts = {"police_7_6", "police_1_1", "police_2_2"};
  eng::log("MiniCrane: level %s", _level.c_str());

  _world = eng::Node::create();
  addChild(_world, 1);
  _ui = eng::Node::create();
  addChild(_ui, 2);

  // The frames are registered before the level's document is loaded, so that they are in the cache
  // when its pictures are built.
  for (const char* parts : kVehicleParts) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(parts);
  const std::string file = "res/GameSmallScene/" + _level + ".csb";
  _root = crane::addLevelRoot(_world.get(), file, _visibleSize, "MiniCrane");
  if (!_root) return false;

  const crane::CraneNodes craneNodes = crane::findCraneNodes(_root, file, "MiniCrane");
  _crane = craneNodes.crane;
  _rope = craneNodes.rope;
  _hook = craneNodes.hook;
  _btnSOS = craneNodes.sos;
  _car = construction::childNamed(_root, "Car", "MiniCrane", file.c_str());
  _stone = construction::childNamed(_root, "da", "MiniCrane", file.c_str());
  _carDone = construction::childNamed(_root, "CarDone", "MiniCrane", file.c_str());
  _hangingCar = construction::childNamed(_rope, "Car_0", "MiniCrane", file.c_str());
  _carRing = construction::childNamed(_car, "car_9_29", "MiniCrane", file.c_str());
  // The stone is left out of this test on purpose: a level may lack it, and animBegin checks for
  // it before use.
  if (!craneNodes.complete() || !_car || !_carDone || !_hangingCar || !_carRing) return false;
  _carDone->setVisible(false);

  crane::scaleBackdrop(_root, _visibleSize);
  animBegin();
  _world->runAction(crane::FollowBelow::create(_car));

  // Invisible until update finds the crash over and calls openSOS.
  _btnSOS->setOpacity(0);
  _joystick = crane::createJoystick(_ui.get(), _visibleSize);
  _joystick->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) { onJoystick(type); });

  if (_level != "MiniCrane1") addRabbits();
  return true;
}

// A missing timeline does not stop the game: update takes a null timeline for a finished one and
// opens the SOS button on its first call.
void MiniCrane::animBegin() {
  _timeline = eng::SceneDocument::loadTimeline("res/GameSmallScene/" + _level + ".csb");
  if (!_timeline) {
    eng::log("MiniCrane: %s has no timeline; the car stands where it is", _level.c_str());
    return;
  }
  _car->runAction(_timeline);
  if (!_timeline->getTracks().empty()) {
    _timeline->getTracks().front()->setNode(_car);
    if (_stone) _timeline->getTracks().front()->setNode(_stone);
  }
  // At half speed a drop laid out for 2 s takes 4 s.
  _timeline->setTimeSpeed(0.5f);
  _timeline->setFrameEventCallback([](const eng::FrameEvent& event) {
    if (event.name != "VaCham") return;
    eng::log("PLAY BRAKE");
    crane::playSpeakerEffect(kCrashSound);
  });
  // Played once without looping, since update waits for isPlaying to turn false.
  _timeline->play("carDrop", false);
  crane::rotateWheels(_car);
}

// The car is drawn by three nodes, one each for the crash, the hook and the finish, so each needs
// a rabbit of its own. If the skeleton cannot be read the first failure ends the loop, and the
// level plays on without riders.
void MiniCrane::addRabbits() {
  for (eng::Node* seat : {_carDone, _car, _hangingCar}) {
    eng::RefPtr<eng::SkeletonAnimation> rabbit = eng::SkeletonAnimation::createWithJsonFile(kRabbitJson, kRabbitAtlas);
    if (!rabbit) {
      eng::log("MiniCrane: the rabbit rider %s cannot be read; the cars ride empty", kRabbitJson);
      return;
    }
    // The negative x scale mirrors the rabbit: 0.7 becomes (-0.7, 0.7).
    rabbit->setScale(-_rabbitScale, _rabbitScale);
    rabbit->setSkin("default");
    rabbit->setAnimation(0, "idle", true);
    rabbit->setPositionX(_rabbitX);
    rabbit->setName("rabit");
    seat->addChild(rabbit, -1);
    // This level seats the rabbit 60 units up and in front, where the others keep it at order -1.
    if (_level == "MiniCrane2") {
      rabbit->setPositionY(60.f);
      rabbit->setLocalZOrder(1);
    }
  }
}

void MiniCrane::onSOS(eng::ui::TouchEventType type) {
  // The stage test lets one press through: the first moves the stage on, and later ones find it
  // changed.
  if (type != eng::ui::TouchEventType::Began || _stage != Crash) return;
  _btnSOS->setEnabled(false);
  _btnSOS->setVisible(false);
  crane::driveCraneIn(_world.get(), _crane, {250.f, 100.f}, _joystick.get(), _visibleSize);
  _stage = Lowering;
}

void MiniCrane::update(float) {
  crane::keepView(_world.get(), _hook, _stage == Lowering || _stage == Lifting, _visibleSize);
  // _accidentSeen makes this a single event, as the finished timeline would otherwise open the
  // button again on every frame.
  if (!_accidentSeen && (!_timeline || !_timeline->isPlaying())) {
    eng::log("-DoneAction ACIDENT");
    _accidentSeen = true;
    crane::stopWheels(_car);
    crane::openSOS(_btnSOS, [this](eng::ui::TouchEventType type) { onSOS(type); });
  }
}
