// The first stage: the excavator drives to each of the three holes and
// drills it when the child presses the drill button; then it drives off
// and the saplings' table slides in.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/AugerExcavatorContent.h"
#include "game/games/construction/ConstructionScenery.h"

using namespace auger;
using construction::kClickSound;

using construction::call;

namespace {

constexpr float kButtonBottomMargin = 50.f;  // the button stands clear of the wrists' band
constexpr float kButtonRightInset = 0.6f;    // its centre, in button widths from the right edge
constexpr float kHoleFadeSeconds = 1.f;

}  // namespace

void AugerExcavator::driveTo(eng::Vec2 to, float seconds, eng::Node* hole, bool drillThere) {
  rotatewheel();
  if (hole) _currentHole = hole;
  const bool firstStop = _step == 1;
  std::vector<eng::RefPtr<eng::FiniteTimeAction>> actions = {eng::MoveTo::create(seconds, to), eng::DelayTime::create(0.01f)};
  if (!drillThere) {
    actions.push_back(call([this] {
      stopWheel();
      planTree();
    }));
  } else if (firstStop) {
    actions.push_back(call([this] {
      stopWheel();
      createBtnPlay();
    }));
    actions.push_back(eng::DelayTime::create(2.f));
    actions.push_back(call([this] { activeGuide(_btnPlay); }));
  } else {
    actions.push_back(call([this] {
      stopWheel();
      if (_btnPlay) _btnPlay->setEnabled(true);
      _drillReady = true;
      activeGuide(_btnPlay);
    }));
  }
  _auger->runAction(eng::Sequence::create(actions));
}

void AugerExcavator::rotatewheel() {
  const float degrees = _step == 1 ? 360.f : -360.f;
  for (eng::Node* wheel : _listWheel) {
    wheel->stopAllActions();
    wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, degrees)));
  }
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(kDriveSound, true);
}

void AugerExcavator::stopWheel() {
  for (eng::Node* wheel : _listWheel) wheel->stopAllActions();
  eng::AudioEngine::getInstance()->stop(_sound);
}

void AugerExcavator::createBtnPlay() {
  const float w = _visibleSize.width;
  eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create(kButtonNormal, kButtonPressed);
  const eng::Size size = button->getContentSize();
  button->setName("btnPlay");
  // It rises whole onto the screen, beside the last hole and clear of the
  // bottom band where wrists rest.
  const float x = w - kButtonRightInset * size.width;
  button->setPosition(x, size.height / 2 - 500);
  button->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.5f), eng::MoveTo::create(0.4f, {x, size.height / 2 + kButtonBottomMargin})}));
  button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onDrillButton(sender, type); });
  addChild(button, 100);
  _btnPlay = button.get();
  _drillReady = true;
}

void AugerExcavator::onDrillButton(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (type != eng::ui::TouchEventType::Began || !button || !_drillReady || !_currentHole) return;
  _drillReady = false;
  button->setEnabled(false);
  playSound(kClickSound);
  makeHole(_currentHole);
}

void AugerExcavator::playDrill(const char* animation) {
  // A fresh copy of the document's timeline for each move of the drill.
  if (_drillTimeline) _drillShaft->stopAction(_drillTimeline.get());
  _drillTimeline = _timeline->clone();
  _drillShaft->runAction(_drillTimeline);
  // The arm carries the bit; the document's first track moves it.
  if (!_drillTimeline->getTracks().empty()) _drillTimeline->getTracks()[0]->setNode(_drillArm);
  _drillTimeline->play(animation, false);
}

void AugerExcavator::makeHole(eng::Node* hole) {
  eng::log("DRILL %s", hole->getName().c_str());
  playDrill("AnimChoc");
  _drillBit->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::FlipX::create(true), eng::DelayTime::create(0.08f), eng::FlipX::create(false), eng::DelayTime::create(0.08f)})));
  _drillBit->runAction(eng::Sequence::create({eng::DelayTime::create(2.f),
                                              call([hole] { hole->runAction(eng::FadeIn::create(kHoleFadeSeconds)); }),
                                              eng::DelayTime::create(kHoleFadeSeconds), eng::DelayTime::create(0.5f),
                                              call([this] { makeHoleDone(); }), eng::DelayTime::create(2.f), call([this] {
                                                _nextStep = true;
                                                _drillBit->stopAllActions();
                                                _drillBit->setFlippedX(false);
                                              })}));
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(kDrillSound);
}

void AugerExcavator::makeHoleDone() {
  eng::AudioEngine::getInstance()->stop(_sound);
  playDrill("AnimThu");
}

void AugerExcavator::planTree() {
  // The drill button has done its work; it sinks away.
  if (_btnPlay) {
    _btnPlay->setEnabled(false);
    _btnPlay->runAction(eng::Sequence::create({eng::MoveBy::create(0.4f, {0, -500}), eng::Hide::create()}));
  }
  _drillReady = false;
  _tableCalled = true;
  slideTableIn();
}
