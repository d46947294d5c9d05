// The ambulance game from the stretcher aboard: the drive while the street
// fades into the hospital, and the end of a stage.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Ambulance.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

namespace {

constexpr float kLeaveStreetDistance = 1000.f;
// Where the ambulance comes back in from, left of the hospital.
constexpr float kHospitalEntryX = -660.f;
constexpr float kFadeSeconds = 0.5f;

eng::RefPtr<CallFunc> call(std::function<void()> f) { return CallFunc::create(std::move(f)); }

}  // namespace

void Ambulance::update(float dt) {
  eng::Node::update(dt);
  if (_driveState != 1) return;
  _driveState = 2;
  driveToHospital();
}

void Ambulance::driveToHospital() {
  _btnControl->setEnabled(false);
  _ambulance->runAction(Sequence::create(
      {DelayTime::create(1.f), call([this] {
         rotatewheel(_ambulance);
         if (_rearDoor) _rearDoor->setScaleX(kDoorShut);
       }),
       eng::MoveBy::create(2.f, {kLeaveStreetDistance, 0}), DelayTime::create(0.1f), call([this] {
         _ambulance->setPositionX(kHospitalEntryX);
         _street->runAction(eng::FadeOut::create(kFadeSeconds));
         _hospital->setOpacity(0);
         _hospital->setVisible(true);
         _hospital->runAction(eng::FadeIn::create(kFadeSeconds));
       }),
       DelayTime::create(0.7f), eng::MoveBy::create(3.f, {static_cast<float>(_driveDistance), 0}), call([this] {
         stopWheel(_ambulance);
         _pressCount = 0;
         _doorOpen = false;
         _btnControl->setEnabled(true);
         AudioManager::getInstance()->guideClick2(_ambulance);
       })}));
}

void Ambulance::isWin() {
  _gameWon = true;
  // The stage that was played, not the raw shared value: a value that is
  // neither stage must not keep the child in the first stage for ever.
  const bool lastStage = _mode == 1;
  AudioManager::iAmbulaneMode = lastStage ? 0 : 1;
  _root->runAction(Sequence::create({DelayTime::create(kStageEndSeconds), call([this, lastStage] {
                                       if (lastStage)
                                         controlEndGame();
                                       else
                                         nextStage();
                                     })}));
}

void Ambulance::controlEndGame() {
  _root->stopAllActions();
  // Leaving for home in the last moments: the home scene is on its way.
  if (eng::Director::getInstance()->isLeavingScene()) return;
  AudioManager::getInstance()->createEndGame(this);
}

void Ambulance::nextStage() {
  // A home press just before wins: building the next stage would already
  // stop the home scene's sounds and start this game's music again.
  if (eng::Director::getInstance()->isLeavingScene()) {
    eng::log("Ambulance: leaving for home; the next stage is not opened");
    return;
  }
  SceneFactory::replaceScene(Ambulance::createScene(), 1.f, eng::Color3B::white(), "the ambulance's next stage");
}
