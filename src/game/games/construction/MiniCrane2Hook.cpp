// The hook of the second crane game: a press sends it down onto the next
// load on the truck; it lifts the load by itself and the load is set down
// in a row on the ground.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/CraneKit.h"
#include "game/games/construction/MiniCrane2.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::call;
using crane::kLowerKey;
using crane::kRaiseKey;

namespace {

// The row of loads on the ground, in front of the crane: the k-th load
// (1 to 6) stands at x = kRowStart + kRowStep * k, far enough apart for
// a small hand to take each one alone.
constexpr float kRowStart = 200.f;
constexpr float kRowStep = 115.f;
constexpr float kRowY = 86.f;

}  // namespace

void MiniCrane2::onJoystick(eng::ui::TouchEventType type) {
  switch (type) {
    case eng::ui::TouchEventType::Began:
      // One trip at a time: a press while the hook travels would start a
      // second winch loop that nothing stops.
      if (_busy || _hookMoving) return;
      _hookMoving = true;
      schedule([this](float dt) { addRopeHeight(dt); }, kLowerKey);
      _sound = crane::playSpeakerEffect(crane::kWinchSound, true);
      break;
    // The knob shows the pull; letting go does not stop the hook.
    case eng::ui::TouchEventType::Moved:
    case eng::ui::TouchEventType::Ended:
    case eng::ui::TouchEventType::Cancelled:
      break;
  }
}

void MiniCrane2::addRopeHeight(float) {
  _ropeLength += kLowerStep;
  for (eng::Node* load : _listLoad) {
    if (load->getTag() != 1 || _busy || !crane::nodesMeet(_hook, load)) continue;
    _busy = true;
    _carrying = true;
    crane::playSpeakerEffect(crane::kRightSound);
    _stage = 2;
    load->setTag(0);
    load->runAction(eng::FadeOut::create(0.4f));
    _hanging->setVisible(true);
    unschedule(kLowerKey);
    schedule([this](float dt) { reduceRopeHeight(dt); }, kRaiseKey);
    break;
  }
  if (!_carrying && _ropeLength >= kRopeLimit) windBackEmpty();
  crane::setRopeLength(_rope, _ropeLength);
}

void MiniCrane2::windBackEmpty() {
  eng::log("MiniCrane2: the hook met no load; it winds back");
  unschedule(kLowerKey);
  schedule([this](float dt) { reduceRopeHeight(dt); }, kRaiseKey);
}

void MiniCrane2::reduceRopeHeight(float) {
  _ropeLength -= kRaiseStep;
  if (_ropeLength < crane::kRopeRest + 1.f) {
    _ropeLength = crane::kRopeRest;
    unschedule(kRaiseKey);
    crane::setRopeLength(_rope, _ropeLength);
    _hookMoving = false;
    eng::AudioEngine::getInstance()->stop(_sound);
    _joystick->setEnabled(true);
    if (!std::exchange(_carrying, false)) return;  // came back empty
    _stage = 2;
    _loadCount += 1;
    _hanging->setVisible(false);
    _busy = false;
    putLoadDown();
    if (_loadCount == kLoadCount) craneLeaves();
    return;
  }
  crane::setRopeLength(_rope, _ropeLength);
}

void MiniCrane2::putLoadDown() {
  // The load leaves the hook where it hung and walks to its place in the row.
  const eng::Vec2 from = _root->convertToNodeSpace(_hanging->getParent()->convertToWorldSpace(_hanging->getPosition()));
  eng::RefPtr<eng::Sprite> load = eng::Sprite::create(_loadPicture);
  load->setRotation(_loadRotation);
  load->setName("placed");
  load->setPosition(from.x, from.y - load->getContentSize().height / 2);
  _root->addChild(load, 100);
  load->runAction(eng::MoveTo::create(1.f, {kRowStart + kRowStep * static_cast<float>(_loadCount), kRowY}));
  _listPlaced.push_back(load.get());
}

void MiniCrane2::craneLeaves() {
  _busy = true;
  _joystick->setEnabled(false);
  _joystick->setVisible(false);
  unscheduleUpdate();
  _loadCount = 0;
  crane::rotateWheels(_crane);
  _crane->runAction(eng::Sequence::create({eng::MoveTo::create(3.f, {-660.f, 30.f}), eng::DelayTime::create(0.01f),
                                           call([this] {
                                             crane::stopWheels(_crane);
                                             for (eng::Node* load : _listLoad) load->setVisible(true);
                                             addListener();
                                           })}));
}
