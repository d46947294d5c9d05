/*
 * Sets up one stage of the game and plays the ambulance's arrival. init() settles which scene
 * document to load, ambulanceGame() finds the nodes and lays out the stage, and arrive() drives
 * the ambulance in and then opens the touches. The stage is read once from the shared setting into
 * _mode, and the rest of the set-up goes by that. A null _ambulance tells init() that the set-up
 * failed. The wheel helpers serve the later drive to the hospital too.
 */
#include "game/games/transport/Ambulance.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodePath.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Passengers.h"
#include "game/games/transport/RescueKit.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

namespace {

constexpr const char* kMusic = "Music/BgMusic/music2.mp3";
constexpr const char* kRunSound = "Music/Ambulance/AmbulanceRun.mp3";
constexpr const char* kSirenSound = "Music/%s/cry1.mp3";
constexpr const char* kBackground = "SmallGame/FireTruck/03.png";
constexpr const char* kWheels[] = {"banh1", "banh2"};
// In the first stage the stretcher stands this much further left.
constexpr float kFirstStageStretcherShift = 20.f;
// The panda's fall plays at this share of the document's frame rate.
constexpr float kBeginSpeed = 0.3f;
constexpr float kDriveInSeconds = 3.f;

constexpr Ambulance::Stage kStages[] = {
    {"Scene0", "spBenhnhan2", "SmallGame/Abulance/Mode2/cang_2.png", 3.f, 1750},
    {"Scene1", "spBenhnhan", "SmallGame/Abulance/Group_25_copy_3.png", 0.5f, 1550},
};

}  // namespace

// Any mode but 1 gives the first entry, so a stray value such as 7 cannot index past the table.
const Ambulance::Stage& Ambulance::stageOf(int mode) { return kStages[mode == 1 ? 1 : 0]; }

eng::Node* Ambulance::rootChild(const char* path) const {
  return passengers::nodeAt(_root, path, "Ambulance");
}

bool Ambulance::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  rescue::openGameLayer(this, kMusic);
  const std::string chosen = rescue::sceneFileOf(kSceneFile, AudioManager::strVehicleChoose);
  // The fallback is written to the shared choice itself, so the scene, its timeline and the siren
  // all follow it. That is also why the path is built anew below instead of reusing the one just
  // tested.
  if (!AudioManager::existFileData(chosen)) AudioManager::strVehicleChoose = "Ambulance";
  _touchListener = rescue::makeTouchListener([this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); });
  const std::string file = rescue::sceneFileOf(kSceneFile, AudioManager::strVehicleChoose);
  _root = eng::SceneDocument::load(file);
  if (!_root) {
    eng::log("Ambulance: cannot build %s; no game", file.c_str());
    return false;
  }
  ambulanceGame();
  // ambulanceGame() returns nothing; it leaves this pointer null when a needed node is missing,
  // and then no update is scheduled.
  if (!_ambulance) return false;
  scheduleUpdate();
  return true;
}

// Looks up the nodes by path and returns whether the stage can be played; the casts also give null
// for a node of the wrong type. The rear door is not among the required ones, so code that uses it
// has to check it first.
bool Ambulance::findNodes() {
  _ambulance = dynamic_cast<eng::Sprite*>(rootChild("XeAmBulance"));
  _btnControl = dynamic_cast<eng::ui::Button*>(rootChild("XeAmBulance/btnControl"));
  _rearDoor = dynamic_cast<eng::Sprite*>(rootChild("XeAmBulance/cuasau"));
  _patientIn = rootChild("XeAmBulance/benhNhanIn");
  _hospital = rootChild("Scene2");
  _hospitalHouse = rootChild("Scene2/house3_5");
  _hospitalDoor = rootChild("Scene2/house3_5/fireTruck_3_12");
  const Stage& stage = stageOf(_mode);
  _street = rootChild(stage.street);
  _patient = dynamic_cast<eng::Sprite*>(rootChild(stage.stretcher));
  // Stays null in the second stage, so uses of _panda must be kept to the first.
  if (_mode != 1) _panda = rootChild("Scene0/panda");
  // Without these there is nothing to play, or the play could not end.
  const bool playable = _ambulance && _btnControl && _hospital && _hospitalDoor && _street && _patient &&
                        (_mode == 1 || _panda);
  if (!playable) eng::log("Ambulance: the scene lacks a node the play needs; no game");
  return playable;
}

void Ambulance::ambulanceGame() {
  _mode = AudioManager::iAmbulaneMode == 1 ? 1 : 0;
  const float w = _visibleSize.width, h = _visibleSize.height;
  _root->setPosition(w / 2, h / 2);
  _root->setAnchorPoint({0.5f, 0.5f});
  _root->setTag(kRootTag);
  addChild(_root);
  if (!findNodes()) {
    // findNodes() may have found the ambulance and failed on another node, so the pointer is
    // cleared for init() to see the failure.
    _ambulance = nullptr;
    return;
  }
  _ambulance->setAnchorPoint({0.5f, 0.5f});

  const Stage& stage = stageOf(_mode);
  if (_rearDoor) _rearDoor->setTexture(stage.doorPicture);
  _startDelay = stage.startDelay;
  _driveDistance = stage.driveDistance;
  // The second stage has no panda to drag, so that step counts as done and the stretcher shows at
  // once. In the first stage arrive() shows the stretcher once the ambulance has stopped.
  if (_mode == 1) {
    _patient->setVisible(true);
    _pandaDone = true;
  } else {
    _patient->setPositionX(_patient->getPositionX() - kFirstStageStretcherShift);
    actionBegin();
  }
  _street->setVisible(true);

  auto background = eng::Sprite::create(kBackground);
  const eng::Size& size = background->getContentSize();
  // Width and height are scaled apart to fill the screen: a 1000 by 500 picture on a 1200 by 800
  // screen gets 1.2 and 1.6. A picture without a size is left unscaled, as it would divide by
  // zero.
  if (size.width > 0 && size.height > 0) background->setScale(w / size.width, h / size.height);
  background->setPosition(w / 2, h / 2);
  addChild(background, -1, kBackgroundName);

  arrive();
}

void Ambulance::arrive() {
  const std::string siren = passengers::formatted(kSirenSound, AudioManager::strVehicleChoose);
  // The touches open after 3 + 3 + 0.1 + 1 = 7.1 s in the first stage and 0.5 + 3 + 0.1 + 1 = 4.6
  // s in the second. The siren's path is captured by value because the callbacks run long after
  // this method has returned.
  _ambulance->runAction(Sequence::create(
      {DelayTime::create(_startDelay), CallFunc::create([this] { rotatewheel(_ambulance); }),
       eng::MoveBy::create(kDriveInSeconds, {static_cast<float>(_driveDistance), 0}),
       CallFunc::create([siren] { AudioManager::playEffect(siren); }), DelayTime::create(0.1f),
       CallFunc::create([this] {
         stopWheel(_ambulance);
         _patient->setVisible(true);
       }),
       DelayTime::create(1.f), CallFunc::create([this, siren] {
         AudioManager::playEffect(siren);
         openTouches();
       })}));
}

void Ambulance::openTouches() {
  createListener();
  AudioManager* audio = AudioManager::getInstance();
  audio->scaleSprite(1.f, _patient);
  audio->guideClick2(_ambulance);
  if (_mode != 1) audio->guideClick2(_panda);
  // The handler is added here and not during set-up, so a press while the ambulance is still
  // driving in has nothing to run.
  _btnControl->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { buttonListener(sender, type); });
}

// Needs _panda, so only the first stage may call it. Without a timeline the panda is put straight
// onto its seat, where the fall would have ended, and the stage can still be played.
void Ambulance::actionBegin() {
  const std::string file = rescue::sceneFileOf(kSceneFile, AudioManager::strVehicleChoose);
  _beginTimeline = eng::SceneDocument::loadTimeline(file);
  if (!_beginTimeline) {
    eng::log("Ambulance: %s has no timeline; the panda sits still", file.c_str());
    _panda->setPosition(kPandaSeat);
    return;
  }
  _beginTimeline->attachTo(_panda);
  for (const char* name : {"Scene0/lacay", "Scene0/cham"})
    if (eng::Node* node = rootChild(name)) _beginTimeline->attachTo(node);
  // At 0.3 of the normal speed, a fall authored to last 3 s takes 10 s.
  _beginTimeline->setTimeSpeed(kBeginSpeed);
  _beginTimeline->play("animBegin", false);
}

// Each wheel makes a full turn in 0.2 s, five a second, until stopWheel() is called. A second call
// without that would add another spin on top of the first and double the speed.
void Ambulance::rotatewheel(eng::Node* node) {
  for (const char* name : kWheels)
    if (eng::Node* wheel = node->getChildByName(name))
      wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.2f, -360.f)));
  AudioManager::playEffect(kRunSound);
}

void Ambulance::stopWheel(eng::Node* node) {
  // The spin repeats for ever and has no end of its own, so it must be stopped here; this clears
  // whatever else runs on the wheels as well.
  for (const char* name : kWheels)
    if (eng::Node* wheel = node->getChildByName(name)) wheel->stopAllActions();
}

bool Ambulance::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}
