// The rope of the first crane game: holding the joystick lowers the hook
// onto the car, holding it again winches the car up; a car let go on its
// way up sinks back to where the hook took it.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/SceneFactory.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/CraneKit.h"
#include "game/games/construction/MiniCrane.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::call;
using crane::kLowerKey;
using crane::kRaiseKey;

namespace {

constexpr float kHangingTurn = 20.f;
constexpr float kZoom = 1.6f;
// The rescued car's middle, above its origin on the ground.
constexpr float kZoomLift = 60.f;

}  // namespace

void MiniCrane::onJoystick(eng::ui::TouchEventType type) {
  if (_stage == Done) return;
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  switch (type) {
    case eng::ui::TouchEventType::Began:
      if (_stage == Lifting)
        schedule([this](float dt) { reduceRopeHeight(dt); }, kRaiseKey);
      else
        schedule([this](float dt) { addRopeHeight(dt); }, kLowerKey);
      audio->stop(_sound);
      _sound = crane::playSpeakerEffect(crane::kWinchSound, true);
      break;
    case eng::ui::TouchEventType::Moved:  // the knob shows the pull
      break;
    case eng::ui::TouchEventType::Ended:
    case eng::ui::TouchEventType::Cancelled:
      audio->stop(_sound);
      if (_stage == Lifting) {
        unschedule(kRaiseKey);
        // A car still resting where it was hooked has nowhere to sink.
        if (_ropeLength >= _hookedLength) return;
        _joystick->setEnabled(false);
        schedule([this](float dt) { addRopeHeight(dt); }, kLowerKey);
      } else {
        unschedule(kLowerKey);
        _joystick->setEnabled(false);
        schedule([this](float dt) { reduceRopeHeight(dt); }, kRaiseKey);
      }
      break;
  }
}

void MiniCrane::addRopeHeight(float) {
  if (_stage == Lifting) {
    // The let-go car sinks back onto the place where the hook took it.
    _ropeLength = std::min(_ropeLength + kSinkStep, _hookedLength);
    if (_ropeLength >= _hookedLength) {
      unschedule(kLowerKey);
      _joystick->setEnabled(true);
    }
  } else if (_stage != Done) {
    _ropeLength = std::min(_ropeLength + kLowerStep, kRopeLimit);
    if (crane::nodesMeet(_hook, _carRing)) hookTheCar();
  }
  crane::setRopeLength(_rope, _ropeLength);
}

void MiniCrane::hookTheCar() {
  crane::playSpeakerEffect(crane::kRightSound);
  unschedule(kLowerKey);
  _stage = Lifting;
  _hookedLength = _ropeLength;
  _car->setVisible(false);
  _hangingCar->setVisible(true);
  _hangingCar->setRotation(kHangingTurn);
  std::vector<std::string> raised = {"banh1", "banh2"};
  raised.insert(raised.end(), _liftedParts.begin(), _liftedParts.end());
  for (const std::string& name : raised)
    if (eng::Node* part = _hangingCar->getChildByName(name)) part->setGlobalZOrder(1);
  eng::AudioEngine::getInstance()->stop(_sound);
}

void MiniCrane::reduceRopeHeight(float) {
  _ropeLength -= kRaiseStep;
  if (_stage == Lifting && _ropeLength < kLiftedLength) {
    unschedule(kRaiseKey);
    unschedule(kLowerKey);
    _ropeLength = crane::kRopeRest;
    crane::setRopeLength(_rope, _ropeLength);
    _joystick->setEnabled(true);
    _hangingCar->setVisible(false);
    _carDone->setVisible(true);
    _carDone->setScale(0.6f);
    _stage = Done;
    if (auto* rabbit = dynamic_cast<eng::SkeletonAnimation*>(_carDone->getChildByName("rabit")))
      rabbit->setAnimation(0, "right", true);
    _ui->setVisible(false);
    eng::AudioEngine::getInstance()->stop(_sound);
    winGame();
    return;
  }
  if (_stage != Lifting && _ropeLength < crane::kRopeRest) {
    _ropeLength = crane::kRopeRest;
    unschedule(kRaiseKey);
    _joystick->setEnabled(true);
    eng::AudioEngine::getInstance()->stop(_sound);
  }
  crane::setRopeLength(_rope, _ropeLength);
}

void MiniCrane::winGame() {
  eng::log("MiniCrane: %s won", _level.c_str());
  if (AudioManager::iMiniCraneMode != 2) crane::playSpeakerEffect(crane::kYaySound);
  // The view closes in on the rescued car, then holds it, before the level
  // changes.
  const eng::Vec2 carInWorld = _world->convertToNodeSpace(
      _carDone->getParent()->convertToWorldSpace(_carDone->getPosition() + eng::Vec2{0.f, kZoomLift}));
  const eng::Vec2 centre{_visibleSize.width / 2, _visibleSize.height / 2};
  const eng::Vec2 target = centre - carInWorld * kZoom;
  _root->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.f), call([this, target] {
         _world->runAction(eng::Spawn::create({eng::ScaleTo::create(1.f, kZoom), eng::MoveTo::create(1.f, target)}));
       }),
       eng::DelayTime::create(4.f), call([this] { nextLevel(); })}));
}

void MiniCrane::nextLevel() {
  // The child has gone home meanwhile: no level is built behind its back
  // (building one would already move the level counter on).
  auto* home = getChildByName("buttonHome");
  if (home && home->getTag() != AudioManager::kHomeButtonTag) return;
  if (AudioManager::iMiniCraneMode == 2) {
    _joystick->setVisible(false);
    AudioManager::strVehicleChoose = "MiniCrane";
    // A later play starts again from the first level.
    AudioManager::iMiniCraneMode = 0;
    AudioManager::getInstance()->createEndGame(this);
    return;
  }
  AudioManager::iMiniCraneMode = AudioManager::iMiniCraneMode == 0 ? 1 : 2;
  AudioManager::strVehicleChoose = AudioManager::iMiniCraneMode == 1 ? "MiniCrane" : "MiniCrane1";
  SceneFactory::replaceScene(MiniCrane::createScene(), 1.f, eng::Color3B::white(), "MiniCrane: the next level");
}
