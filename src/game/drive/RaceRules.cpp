// The race as it is played: the pedals and the jump, driving and stepping
// the physics, and the per-frame rules (the crossing, candies, crates,
// obstacles and the three endings).

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/RaceScene.h"

using eng::Vec2;

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kCrateSound = "Music/Motocycle/ConsiSound.mp3";
constexpr const char* kPoliceSound = "Music/PoliceCoi.mp3";
constexpr float kWheelDamping = 5.f;
constexpr float kCaughtSeconds = 3.f;

const char* engineSound(const std::string& vehicle) {
  return vehicle == "Motocycle" ? "Music/Motocycle/MotorcycleRun2.mp3" : "Music/Motocycle/MotorcycleRun.mp3";
}

// Forward is negative here: the gas pedal counts the wheel speed down to this floor and the brake
// counts it up.
int topSpeed(const std::string& vehicle) { return vehicle == "Motocycle" ? -35 : -50; }

Vec2 worldPositionOf(const eng::Node* node) { return node->convertToWorldSpaceAR({0.f, 0.f}); }

}  // namespace

// False when either node is null or has no parent, so a check on such a node finds no hit.
bool RaceScene::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

// --- the pedals and the jump

void RaceScene::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (!button) return;
  const bool brake = button->getName() == "btnLeft";
  bool& held = brake ? _brakeHeld : _gasHeld;
  eng::log(brake ? "CLICK PHANH" : "CLICK GA");
  switch (type) {
    case eng::ui::TouchEventType::Began:
      if (_ended) return;  // the pedals are sliding away
      held = true;
      startEngineSound();
      break;
    case eng::ui::TouchEventType::Moved:
      if (!_ended) held = true;
      break;
    case eng::ui::TouchEventType::Ended:
    case eng::ui::TouchEventType::Cancelled:
      held = false;
      // The engine runs on while the other pedal is still held.
      if (!_brakeHeld && !_gasHeld) stopEngineSound();
      break;
  }
}

void RaceScene::startEngineSound() {
  // A second pedal pressed while the first is held would otherwise overwrite the id and leave the
  // first loop playing with no way to stop it.
  stopEngineSound();
  _engineSoundId = eng::AudioEngine::getInstance()->play2d(engineSound(_vehicle), true, AudioManager::volume);
}

void RaceScene::stopEngineSound() {
  if (_engineSoundId >= 0) eng::AudioEngine::getInstance()->stop(_engineSoundId);
  _engineSoundId = -1;
}

void RaceScene::onJumpTouched() {
  eng::log("JUMP");
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // The area goes deaf before the jump starts. The timer that wakes it runs as an action on the
  // area itself, so the captured pointer is still valid when the callback fires.
  dispatcher->pauseEventListenersForTarget(_jumpArea);
  eng::Node* area = _jumpArea;
  // One jump a second at most.
  _jumpArea->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.f), eng::CallFunc::create([area]() {
         eng::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(area);
       })}));
  // Body and wheels get the same move, so the jump itself does not change the distances between
  // them that the joints work on.
  _theBody->runAction(eng::MoveBy::create(0.3f, {0.f, 200.f}));
  for (eng::Sprite* wheel : _listWheel) wheel->runAction(eng::MoveBy::create(0.3f, {0.f, 200.f}));
}

// --- driving

void RaceScene::setWheelsSpeed(float speed) {
  for (eng::Sprite* wheel : _listWheel) {
    eng::PhysicsBody* body = wheel->getPhysicsBody();
    if (!body) continue;
    body->setAngularDamping(kWheelDamping);
    body->setAngularVelocity(speed);
  }
}

// Takes one step along the pedals' ramps. The speeds and the zoom change by a fixed amount per
// call, not by dt, so how quickly the vehicle picks up speed depends on how often this is called;
// dt only goes to crollBg(). With both pedals held, the gas branch takes one off the wheel speed
// and the brake branch puts it back: -20 becomes -21 and then -20 again.
void RaceScene::changeRPM(float dt) {
  if (_ended) _driving = 0;
  if (!_gasHeld && !_brakeHeld) {
    // Rolling out from -35 takes 35 calls to reach 0, while a wheel turning backwards at 30 is set
    // to 0 at once.
    _wheelSpeed = std::min(_wheelSpeed + 1, 0);
    setWheelsSpeed(static_cast<float>(_wheelSpeed));
    _bgSpeed -= 5;
    if (_bgSpeed < 20) _bgSpeed = 0;
    _zoom = std::min(_zoom + 1, 100);
    _worldLayer->setPositionZ(static_cast<float>(_zoom));
  }
  if (_gasHeld) {
    _wheelSpeed = std::max(_wheelSpeed - 1, topSpeed(_vehicle));
    setWheelsSpeed(static_cast<float>(_wheelSpeed));
    _driving = 1;
    _bgSpeed = std::min(_bgSpeed + 5, 400);
    _zoom = std::max(_zoom - 1, 0);
    _worldLayer->setPositionZ(static_cast<float>(_zoom));
  }
  if (_brakeHeld) {
    setWheelsSpeed(0.f);
    _driving = 1;
    // Held on after the wheels have stopped, the brake turns them backwards, up to 30; from -35
    // that takes 65 calls.
    _wheelSpeed = std::min(_wheelSpeed + 1, 30);
    setWheelsSpeed(static_cast<float>(_wheelSpeed));
    _bgSpeed = std::max(_bgSpeed - 5, 20);
  }
  if (!_ended) crollBg(dt);
}

void RaceScene::myUpdatePhysic(float dt) {
  if (!_world) return;
  // Worked out once a frame and used for all three sub-steps. Starting from 0, a dt of 0.03 gives
  // a third of 0.01, smoothed to 0.0015; a second such frame gives 0.002775.
  _physicsStep = _smoothedStep.next(dt);
  // After endGame() the body is in no world; the loop then leaves out its weight but keeps
  // stepping.
  eng::PhysicsBody* body = _theBody->getPhysicsBody();
  for (int i = 0; i < SmoothedPhysicsStep::kSubSteps; ++i) {
    // A force lasts one step: the body's weight is given at every one.
    if (body && body->getWorld()) body->applyForce({0.f, -kBodyWeight});
    _world->step(_physicsStep);
  }
}

// --- the rules of each frame

void RaceScene::update(float dt) {
  (void)dt;
  checkCrossing();
  checkCandies();
  checkSpecialCandy();
  checkCrates();
  if (!_ended) checkEndings();
  checkObstacles();
}

void RaceScene::checkCrossing() {
  if (!_noticeShown && nodeIntersectsNode(_noticeTrigger, _theBody)) {
    _noticeShown = true;
    eng::RefPtr<eng::Action> blink = eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(0.1f), eng::DelayTime::create(0.3f), eng::FadeOut::create(0.1f)}));
    blink->setTag(kBlinkActionTag);
    _stopSign->runAction(blink);
  }
  // Passing the trigger's x counts, whatever the vehicle's height: a jump
  // over the line starts the light as well.
  if (!_lightChecked && vehicleX() >= _lightTrigger->getPositionX()) {
    _lightChecked = true;
    startLightCycle();
  }
}

// Counted from the start of the cycle, yellow shows at 4 s, green at 5 s, _greenLight turns true
// at 5.1 s and the sign is hidden at 9.1 s. The whole sequence hangs on the red lamp, so that node
// must keep running its actions after it is hidden at 4 s.
void RaceScene::startLightCycle() {
  eng::Sprite* red = _listLight[0];
  eng::Sprite* yellow = _listLight[1];
  eng::Sprite* green = _listLight[2];
  red->runAction(eng::Sequence::create({
      eng::DelayTime::create(4.f),
      eng::CallFunc::create([red, yellow]() {
        red->setVisible(false);
        yellow->setVisible(true);
      }),
      eng::DelayTime::create(1.f),
      eng::CallFunc::create([yellow, green]() {
        yellow->setVisible(false);
        green->setVisible(true);
      }),
      eng::DelayTime::create(0.1f),
      eng::CallFunc::create([this]() {
        // From here on the fox no longer ends the race. In the 0.1 s before, a vehicle touching it
        // under the green lamp is still caught.
        _greenLight = true;
        if (!_ended) {
          if (auto* sign = dynamic_cast<eng::Sprite*>(_stopSign)) sign->setTexture("Race/Item/go.png");
        }
      }),
      eng::DelayTime::create(4.f),
      eng::CallFunc::create([this]() {
        if (_stopSign) _stopSign->setVisible(false);
      }),
  }));
}

void RaceScene::sparkleAt(Vec2 worldPoint) {
  if (_particle) _particle->removeFromParent();
  _particle = eng::ParticleSystem::create("Par/rightPar.plist");
  _particle->setTotalParticles(20);
  const eng::Color4F yellow{1.f, 1.f, 0.f, 1.f};
  _particle->setStartColor(yellow);
  _particle->setEndColor(yellow);
  _particle->setPosition(worldPoint.x - 50.f, worldPoint.y);
  addChild(_particle, 101);
}

void RaceScene::checkCandies() {
  for (eng::Sprite* candy : _listCandy) {
    if (!nodeIntersectsNode(candy, _theBody)) continue;
    eng::log("CHAM KEO");
    AudioManager::playEffect(kClickSound);
    // Read before the candy is moved on, or the sparkle and the burst would appear at its next
    // place.
    const Vec2 at = worldPositionOf(candy);
    sparkleAt(at);
    const std::string& name = candy->getName();
    const char* burstPicture = name == "banana" ? "Race/Item/Candy/1_2.png"
                               : name == "cake" ? "Race/Item/Candy/3_2.png"
                                                : "Race/Item/Candy/4_2.png";
    eng::RefPtr<eng::Sprite> burst = eng::Sprite::create(burstPicture);
    burst->setScale(0.5f);
    burst->setPosition(at.x - 50.f, at.y);
    addChild(burst, 101);
    burst->runAction(eng::Sequence::create(
        {eng::RotateBy::create(0.3f, 180.f), eng::FadeOut::create(0.3f), eng::RemoveSelf::create()}));
    // Met again further on: the candies are reused, not made anew.
    candy->setPositionX(candy->getPositionX() + 4000.f);
  }
}

void RaceScene::checkSpecialCandy() {
  if (!nodeIntersectsNode(_theBody, _specialCandy)) return;
  AudioManager::playEffect(kClickSound);
  const Vec2 at = worldPositionOf(_specialCandy);
  eng::RefPtr<eng::Sprite> burst = eng::Sprite::create("Race/Item/Candy/3_2.png");
  burst->setPosition(at.x - 50.f, at.y);
  addChild(burst, 101);
  burst->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::ScaleTo::create(0.3f, 1.3f), eng::RotateBy::create(0.3f, 180.f)}),
       eng::FadeOut::create(0.3f), eng::RemoveSelf::create()}));
  eng::RefPtr<eng::Sprite> flash = eng::Sprite::create("Race/Item/Candy/1_1.png");
  flash->setPosition(at);
  addChild(flash, 101);
  flash->runAction(
      eng::Sequence::create({eng::ScaleTo::create(0.1f, 2.f), eng::FadeOut::create(0.1f), eng::RemoveSelf::create()}));
  // The effects above use the saved place, so the candy can go ahead at once; the new kind and
  // picture are for the next meeting.
  _specialCandy->setPositionX(_specialCandy->getPositionX() + 7000.f);
  _candyKind = eng::randomInt(1, 6);
  _specialCandy->setTexture(candyPicture(_candyKind));
}

void RaceScene::checkCrates() {
  for (eng::Sprite* crate : _listBox) {
    if (std::find(_hitItems.begin(), _hitItems.end(), crate) != _hitItems.end()) continue;
    if (!nodeIntersectsNode(crate, _theBody)) continue;
    _hitItems.push_back(crate);  // each crate flies off once
    eng::log("CHAM Box");
    // Crates hit close together share one sound. The flag opens again 0.8 s after a hit (0.2 + 0.2
    // + 0.4), and each crate hit starts that timer, even one that made no sound.
    if (_canPlayBoxSound) {
      _canPlayBoxSound = false;
      AudioManager::playEffect(kCrateSound);
    }
    crate->runAction(eng::Spawn::create({
        eng::MoveBy::create(0.2f, {60.f, 80.f}),
        eng::RotateBy::create(0.4f, 135.f),
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::FadeOut::create(0.2f), eng::DelayTime::create(0.4f),
                               eng::CallFunc::create([this]() { _canPlayBoxSound = true; })}),
    }));
  }
}

void RaceScene::checkObstacles() {
  for (eng::Sprite* obstacle : _listCnv) {
    if (std::find(_hitItems.begin(), _hitItems.end(), obstacle) != _hitItems.end()) continue;
    if (!nodeIntersectsNode(obstacle, _theBody)) continue;
    _hitItems.push_back(obstacle);  // each obstacle reacts once
    eng::log("CHAM CNV");
    // The obstacle stays solid for 1.2 s after the touch (1 + 0.2), then only its physics body is
    // taken out; the faded sprite is not removed here. The crates' sound flag is opened another
    // 1.2 s later, at 2.4 s.
    obstacle->runAction(eng::Sequence::create({
        eng::DelayTime::create(1.f),
        eng::FadeOut::create(0.2f),
        eng::CallFunc::create([obstacle]() {
          if (eng::PhysicsBody* body = obstacle->getPhysicsBody()) body->removeFromWorld();
        }),
        eng::DelayTime::create(1.2f),
        eng::CallFunc::create([this]() { _canPlayBoxSound = true; }),
    }));
  }
}

void RaceScene::checkEndings() {
  // At most one ending is chosen, in this order: reaching the flag wins even if the vehicle is
  // overturned or touches the fox in the same frame.
  if (nodeIntersectsNode(_flagSensor, _flag)) {
    endGame(Ending::Won);
  } else if (!_greenLight && nodeIntersectsNode(_police, _theBody)) {
    catchAtRedLight();
  } else if (nodeIntersectsNode(_overturnSensor, _street)) {
    endGame(Ending::Overturned);
  }
}

void RaceScene::catchAtRedLight() {
  eng::log("DIE COZ RED_LIGHT");
  _stopSign->setVisible(false);
  _police->setTexture("Race/Item/Police/fox2.png");
  // For Caught, endGame() opens no end layer; the failing one is opened by the timer below after 3
  // s, and the fox's new picture shows until then.
  endGame(Ending::Caught);
  AudioManager::playEffect(kPoliceSound);
  _listLight[1]->stopActionByTag(kBlinkActionTag);
  _police->runAction(eng::Sequence::create({eng::DelayTime::create(kCaughtSeconds), eng::CallFunc::create([this]() {
                                              AudioManager::getInstance()->createEndGameFAIL(this);
                                            })}));
}

void RaceScene::endGame(Ending ending) {
  _ending = ending;
  _btnBrake->runAction(eng::MoveBy::create(0.5f, {-300.f, 0.f}));
  _btnGas->runAction(eng::MoveBy::create(0.5f, {300.f, 0.f}));
  // The pedals answer no more: nothing restarts the engine over the end layer.
  _btnBrake->setEnabled(false);
  _btnGas->setEnabled(false);
  // A pedal held down at this moment would otherwise keep changeRPM() turning the wheels and
  // setting _driving back to 1.
  _brakeHeld = false;
  _gasHeld = false;
  _bgSpeed = 0;
  // Out of the world, the vehicle no longer falls or rolls, although the physics may go on
  // stepping.
  for (eng::Sprite* wheel : _listWheel)
    if (eng::PhysicsBody* body = wheel->getPhysicsBody()) body->removeFromWorld();
  if (eng::PhysicsBody* body = _theBody->getPhysicsBody()) body->removeFromWorld();
  if (ending == Ending::Won) AudioManager::getInstance()->createEndGame(this);
  else if (ending == Ending::Overturned) AudioManager::getInstance()->createEndGameFAIL(this);
  stopEngineSound();
  if (_jumpListener) {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_jumpListener);
    _jumpListener = nullptr;
  }
  // The flag outlives the per-frame rules: the pedals, the background scroll and the light's timer
  // still run after this and look at it.
  _ended = true;
  unscheduleUpdate();
}
