// The train ride as it is played: the drive button and the engine, the
// physics stepping, the per-frame rules (the stations, the gifts), the
// candy rain and the end.

#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/TrainRace.h"

using eng::Vec2;

namespace {

constexpr const char* kEngineSound = "Music/Train/TrainLoop.mp3";  // loop-clean
constexpr const char* kRightSound = "Music/Right.mp3";
constexpr int kDriveWheel = 1;  // wheel 2
constexpr float kWheelDamping = 0.1f;
// Two tags let onGoButton end the frames and the walk without touching the character's other
// actions, such as its flash.
constexpr int kWalkTag = 51;   // a gift character's walking frames
constexpr int kMoveTag = 52;   // its walk towards the locomotive
constexpr float kCandyEvery = 0.15f;

// The two gift characters: their frames ("a1.png" ...) and what the track
// does while their prize is new.
struct Gift {
  const char* frames;
  int curveChance;
};
// Indexed by gift number. After the first gift the curve chance is 0, after the second it is 100;
// giveGift sets it back to 0 after six seconds.
constexpr Gift kGifts[] = {{"a", 0}, {"c", 100}};

// For example, "a" and 1 give "Race/TrainMap/Item/a1.png".
std::string framePicture(const std::string& name, int frame) {
  return "Race/TrainMap/Item/" + name + std::to_string(frame) + ".png";
}

// Blinks once and ends visible. With after = 3 the first fade starts at 3 s and the last one ends
// at 3.9 s.
eng::RefPtr<eng::Action> flashIn(float after) {
  return eng::Sequence::create({eng::DelayTime::create(after), eng::FadeIn::create(0.2f), eng::FadeOut::create(0.3f),
                                eng::FadeIn::create(0.4f)});
}

}  // namespace

// --- the drive button

void TrainRace::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  // A sender that is no node gives null here and is ignored.
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button && button->getName() == "BtnRight") onGoButton(type, 0);
}

void TrainRace::btnTouchEvent2(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button && button->getName() == "BtnRight") onGoButton(type, 1);
}

// Shared by both listeners; gift says which character the press sets walking. The hold itself is
// only noted in _goHeld, and changeRPM turns it into speed.
void TrainRace::onGoButton(eng::ui::TouchEventType type, int gift) {
  eng::log("CLICK GA");
  eng::Sprite* character = _gifts[gift];
  switch (type) {
    case eng::ui::TouchEventType::Began:
      if (_trainEnded) return;
      _goHeld = true;
      // The flag is used up by the press, so pressing again during the walk does not start a
      // second one.
      if (_giftArmed[gift]) {
        _giftArmed[gift] = false;
        hitCandy(character, kGifts[gift].frames, 0.1f, 2);
      }
      startEngineSound();
      break;
    case eng::ui::TouchEventType::Moved:
      // endRide clears _goHeld; without this test a finger still moving on the button would set it
      // again.
      if (!_trainEnded) _goHeld = true;
      break;
    case eng::ui::TouchEventType::Ended:
    case eng::ui::TouchEventType::Cancelled:
      // A button disabled under the finger ends here too (Cancelled): the
      // train stops, and a walking character waits where it is.
      _goHeld = false;
      // The tagged move is found only while the walk is under way. Arming the gift again lets the
      // next press start a fresh walk from this spot, with its full wait and distance.
      if (character->getActionByTag(kMoveTag) && !_giftGiven[gift]) {
        character->stopActionByTag(kWalkTag);
        character->stopActionByTag(kMoveTag);
        _giftArmed[gift] = true;
      }
      stopEngineSound();
      break;
  }
}

void TrainRace::startEngineSound() {
  // Ends a loop that is still playing; its id would be overwritten below and the sound could no
  // longer be stopped.
  stopEngineSound();
  _engineSoundId = eng::AudioEngine::getInstance()->play2d(kEngineSound, true, AudioManager::volume);
}

void TrainRace::stopEngineSound() {
  // The value -1 means that no loop is playing, while 0 counts as a real id.
  if (_engineSoundId >= 0) eng::AudioEngine::getInstance()->stop(_engineSoundId);
  _engineSoundId = -1;
}

// --- driving

void TrainRace::changeRPM(float dt) {
  // Speeds are negative because the wheels turn clockwise to drive right. Each call changes the
  // speed by one: holding the button goes from 0 to -25 in 25 calls, and letting go takes as many
  // back to 0.
  eng::PhysicsBody* drive = _listWheel[kDriveWheel]->getPhysicsBody();
  if (_standing) _wheelSpeed = 0;  // braked at a station
  else if (_goHeld) _wheelSpeed = std::max(_wheelSpeed - 1, kTopWheelSpeed);
  else _wheelSpeed = std::min(_wheelSpeed + 1, 0);
  // The velocity is set at each call, even at 0, so the drive wheel is held still at a station and
  // the gears hold the other wheels with it.
  if (drive && !_trainEnded) {
    drive->setAngularDamping(kWheelDamping);
    drive->setAngularVelocity(static_cast<float>(_wheelSpeed));
  }
  if (!_trainEnded) crollBg(dt);
}

void TrainRace::myUpdatePhysic(float dt) {
  // The world is null until joinSuspension has found it. After the end the bodies freeze where
  // they are.
  if (!_world || _trainEnded) return;
  // Taken once a frame, so the sub-steps below share one length.
  _physicsStep = _smoothedStep.next(dt);
  for (int i = 0; i < SmoothedPhysicsStep::kSubSteps; ++i) _world->step(_physicsStep);
}

// --- the rules of each frame

void TrainRace::update(float) {
  checkStations();
  checkGifts();
}

void TrainRace::checkStations() {
  const float front = locomotiveFrontX();
  // The reached flag is set on arrival, so each station stops the train once even though its front
  // stays past the marker.
  if (!_stationReached[0] && _stationShown == 0 && front >= markerX(0)) {
    _stationReached[0] = true;
    _stop = Stop::Station1;
    stopAtStation();
    createCustomer();
    for (const char* icon : {"monkeyIcon", "duck_Icon"}) {
      eng::Node* car = icon[0] == 'm' ? static_cast<eng::Node*>(_carMonkey) : static_cast<eng::Node*>(_carDuck);
      // The icon shows for a little over eight seconds and is gone after 9.2 s. A car without one
      // is skipped.
      if (eng::Node* node = car->getChildByName(icon))
        node->runAction(eng::Sequence::create({eng::FadeIn::create(0.3f), eng::FadeOut::create(0.3f),
                                               eng::FadeIn::create(0.3f), eng::DelayTime::create(8.f),
                                               eng::FadeOut::create(0.3f)}));
    }
  }
  if (_leaving && _stop == Stop::Station1) leaveStation();
  // Holds from strip 17 on, the value of kStation2Strip.
  if (!_stationReached[1] && _stationShown == 1 && _stripCount > kStation2Strip - 1 && front >= markerX(1)) {
    _stationReached[1] = true;
    // Once hidden, the first character is passed over by checkGifts, so a first gift not yet
    // collected is lost here.
    _gifts[0]->setVisible(false);
    giveCusTurn1();
  }
  // Runs after either later station, so a second gift missed after station 2 gets another chance
  // after station 3; armGift does nothing once it has been given.
  if (_leaving && (_stop == Stop::Station2 || _stop == Stop::Station3)) {
    armGift(1);
    _btnGo->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent2(sender, type); });
    leaveStation();
  }
  // Holds from strip 21 on, one before kStation3Strip, since 22 - 2 is 20 and the count must
  // exceed it.
  if (!_stationReached[2] && _stationShown == 2 && _stripCount > kStation3Strip - 2 && front >= markerX(2)) {
    _stationReached[2] = true;
    giveCusTurn2();
  }
}

void TrainRace::armGift(int gift) {
  if (_giftGiven[gift]) return;
  // Only makes the walk ready. It starts with the next press of the button, not with one already
  // held.
  _giftArmed[gift] = true;
  _gifts[gift]->setVisible(true);
  _gifts[gift]->runAction(flashIn(3.f));
}

void TrainRace::checkGifts() {
  for (int gift = 0; gift < 2; ++gift) {
    eng::Sprite* character = _gifts[gift];
    // A character that is hidden or wholly faded out cannot be met, so no gift is given by
    // something the child does not see.
    if (_giftGiven[gift] || !character->isVisible() || character->getOpacity() == 0) continue;
    if (nodeIntersectsNode(_locomotive, character)) giveGift(gift);
  }
}

void TrainRace::hitCandy(eng::Sprite* sprite, const std::string& name, float delay, int type) {
  eng::RefPtr<eng::Animation> animation = eng::Animation::create();
  animation->setDelayPerUnit(delay);
  const std::vector<int> frames = type == 2 ? std::vector<int>{1, 2} : std::vector<int>{4, 5, 6};
  for (int frame : frames) animation->addSpriteFrameWithFile(framePicture(name, frame));
  // This picture comes after the giving frames as a fourth one; at 0.2 s a frame the whole lasts
  // 0.8 s.
  if (type == 3) animation->addSpriteFrameWithFile("Home/white2.png");
  eng::RefPtr<eng::Action> play = type == 2
                                      ? eng::RefPtr<eng::Action>(eng::RepeatForever::create(eng::Animate::create(animation)))
                                      : eng::RefPtr<eng::Action>(eng::Animate::create(animation));
  play->setTag(kWalkTag);
  sprite->runAction(play);
  // The giving animation plays in place on the locomotive; only the gift characters go on to the
  // walk below.
  if (sprite->getName() == "animation") return;
  // Waits 2.5 s, walks 500 to the left in 3 s and hides at 5.5 s. A character that has not met the
  // locomotive by then is hidden, and checkGifts skips it.
  eng::RefPtr<eng::Action> walk = eng::Sequence::create(
      {eng::DelayTime::create(2.5f), eng::MoveBy::create(3.f, {-500.f, 0.f}), eng::Hide::create()});
  walk->setTag(kMoveTag);
  sprite->runAction(walk);
  sprite->setGlobalZOrder(100.f);
}

void TrainRace::giveGift(int gift) {
  // Set first, so that checkGifts does not give the same gift again in the next frame.
  _giftGiven[gift] = true;
  _giftArmed[gift] = false;
  AudioManager::playEffect(kRightSound);
  eng::Sprite* character = _gifts[gift];
  // Stops the walk, whose movement would otherwise add to the shift back further down.
  character->stopAllActions();
  hitCandy(_giftAnimation, kGifts[gift].frames, 0.2f, 3);
  character->setVisible(false);
  for (eng::Sprite* prize : _prizes) prize->setVisible(false);
  // The first prize is drawn at random and the second always differs from it: 2 is followed by 3,
  // and 4 by 3.
  _prizeIndex = gift == 0 ? eng::randomInt(1, 4) : nextPrize(_prizeIndex);
  _prizes[static_cast<size_t>(_prizeIndex - 1)]->setVisible(true);
  // Moves the hidden character 500 back to the right, the length of a full walk.
  character->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::MoveBy::create(0.1f, {500.f, 0.f}),
                                              eng::DelayTime::create(0.1f),
                                              eng::CallFunc::create([character]() { character->stopAllActions(); })}));
  const int curve = kGifts[gift].curveChance;
  _worldLayer->runAction(eng::Sequence::create({eng::CallFunc::create([this, curve]() { _curveChance = curve; }),
                                                eng::DelayTime::create(6.f),
                                                eng::CallFunc::create([this]() { _curveChance = 0; })}));
}

// --- the candy rain

void TrainRace::rainCandy() {
  _raining = true;
  const struct {
    eng::Node* cloud;
    float side;
  } clouds[] = {{_cloudLeft, -1.f}, {_cloudRight, 1.f}};
  for (const auto& c : clouds) {
    eng::Node* cloud = c.cloud;
    // Each cloud jumps 1000 outwards, turns visible there and springs back by the same amount. The
    // left one at x 200 goes to -800 and returns to 200.
    cloud->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.1f, {1000.f * c.side, 0.f}), eng::DelayTime::create(0.1f),
         eng::CallFunc::create([cloud]() { cloud->setOpacity(255); }),
         eng::EaseElasticOut::create(eng::MoveBy::create(1.f, {-1000.f * c.side, 0.f}), 0.6f)}));
  }
  // The name is the key stopRain uses to end the rain.
  schedule([this](float dt) { createAutoCandy(dt); }, kCandyEvery, "createAutoCandy");
}

void TrainRace::stopRain() {
  _raining = false;
  unschedule("createAutoCandy");
}

void TrainRace::createAutoCandy(float) {
  eng::PhysicsShapeCache* shapes = eng::PhysicsShapeCache::getInstance();
  shapes->addShapesWithFile("Race/trainMap2.plist");
  const std::string name = "candy" + std::to_string(eng::randomInt(1, 8));
  eng::RefPtr<eng::Sprite> candy = eng::Sprite::create("Race/TrainMap/Item/RainCandy/" + name + ".png");
  candy->setPosition(static_cast<float>(eng::randomInt(-300, 200)), 0.f);
  _cloudRight->addChild(candy, -1);
  // Without a body of this name the candy has no mass to set, and it only fades where it is.
  if (shapes->setBodyOnSprite(name, candy)) candy->getPhysicsBody()->setMass(5.f);
  // A plain pointer, because the sprite owns the action: a counted one inside it would keep the
  // sprite alive through itself.
  eng::Sprite* falling = candy;
  candy->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([falling]() {
                                            // After half a second the candy leaves the physics
                                            // world, then fades, and is removed at about 0.71 s,
                                            // so the rain does not pile up bodies.
                                            if (eng::PhysicsBody* body = falling->getPhysicsBody())
                                              body->removeFromWorld();
                                          }),
                                          eng::FadeOut::create(0.2f), eng::DelayTime::create(0.01f),
                                          eng::RemoveSelf::create()}));
}

// --- the end

void TrainRace::endRide() {
  // A second call would slide the buttons further and add another end layer.
  if (_trainEnded) return;
  _btnHorn->runAction(eng::MoveBy::create(0.5f, {-300.f, 0.f}));
  _btnGo->runAction(eng::MoveBy::create(0.5f, {300.f, 0.f}));
  // Neither button answers over the end layer, and nothing keeps driving.
  _btnGo->setEnabled(false);
  _btnHorn->setEnabled(false);
  _goHeld = false;
  stopEngineSound();
  // Covers a ride that ends while candy is still falling.
  stopRain();
  AudioManager::getInstance()->createEndGame(this);
  // Ends the station and gift checks. The scheduled callbacks are not removed here; changeRPM and
  // myUpdatePhysic go quiet through _trainEnded.
  unscheduleUpdate();
  _gifts[1]->setVisible(false);
  _trainEnded = true;
}
