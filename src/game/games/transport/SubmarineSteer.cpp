// Steering the submarine: the joystick's pull becomes the world's gravity,
// the submarine faces the way it is pulled, the view follows it along the
// sea, and the per-frame step tests the boxes.

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Submarine.h"

namespace {

constexpr const char* kTouchBoxSound = "Music/Submarine/touchBox.mp3";
constexpr const char* kTouchLightSound = "Music/Submarine/touchLight.mp3";
constexpr const char* kLightOff = "SmallGame/Submarine/Frame/btnLight.png";
constexpr const char* kLightOn = "SmallGame/Submarine/Frame/btnLight2.png";

// Where the propeller, its bubbles and the searchlight sit when the
// submarine faces right; facing left mirrors them about the picture's
// width. The propeller is at the stern, the light ahead of the bow at the
// height of the front window, tilted down towards the sea floor.
constexpr float kPropellerX = 12.f;
constexpr eng::Vec2 kLightAhead{110.f, 10.f};  // beyond the bow, from the bottom
constexpr float kLightTilt = 22.f;
constexpr eng::Vec2 kBubbleDrift{250.f, 0.f};

}  // namespace

eng::PhysicsWorld* Submarine::physicsWorld() const {
  eng::Scene* scene = getScene();
  return scene ? scene->getPhysicsWorld() : nullptr;
}

eng::PhysicsBody* Submarine::submarineBody() const { return _spSubmarine ? _spSubmarine->getPhysicsBody() : nullptr; }

eng::Vec2 Submarine::gravity() const {
  eng::PhysicsWorld* world = physicsWorld();
  return world ? world->getGravity() : eng::Vec2{};
}

void Submarine::setGravity(int x, int y) {
  if (eng::PhysicsWorld* world = physicsWorld()) world->setGravity({static_cast<float>(x), static_cast<float>(y)});
}

void Submarine::setGravityAuto(int x, int y) {
  x = std::clamp(x, -kPullLimit, kPullLimit);
  y = std::min(y, kPullLimit);  // a dive may be as steep as the child pulls
  if (x > kTurnBand)
    turnRight();
  else if (x < -kTurnBand)
    turnLeft();
  setGravity(x, y);
}

void Submarine::turnLeft() {
  _facingLeft = true;
  const float width = _spSubmarine->getContentSize().width;
  _spSubmarine->setFlippedX(true);
  if (_propeller) _propeller->setPositionX(width - kPropellerX);
  if (_propellerParticle) {
    _propellerParticle->setGravity(kBubbleDrift);
    _propellerParticle->setPositionX(width - kPropellerX);
  }
  if (_light) {
    _light->setRotation(-kLightTilt);
    _light->setFlippedX(true);
    _light->setPosition({-kLightAhead.x, kLightAhead.y});
  }
}

void Submarine::turnRight() {
  _facingLeft = false;
  const float width = _spSubmarine->getContentSize().width;
  _spSubmarine->setFlippedX(false);
  if (_propeller) _propeller->setPositionX(kPropellerX);
  if (_propellerParticle) {
    _propellerParticle->setGravity({-kBubbleDrift.x, kBubbleDrift.y});
    _propellerParticle->setPositionX(kPropellerX);
  }
  if (_light) {
    _light->setFlippedX(false);
    _light->setRotation(kLightTilt);
    _light->setPosition({width + kLightAhead.x, kLightAhead.y});
  }
}

void Submarine::onJoystick(eng::ui::TouchEventType type) {
  switch (type) {
    case eng::ui::TouchEventType::Began:
      eng::log("Joy Began");
      break;
    case eng::ui::TouchEventType::Moved: {
      const eng::Vec2 pull = _joystick->getOffset();
      setGravityAuto(static_cast<int>(pull.x), static_cast<int>(pull.y));
      break;
    }
    case eng::ui::TouchEventType::Ended:
    case eng::ui::TouchEventType::Cancelled:
      // The joystick has put its knob back already.
      setGravity(static_cast<int>(kReleasedGravity.x), static_cast<int>(kReleasedGravity.y));
      break;
  }
}

void Submarine::onLightTouched(eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::Began) return;
  ++_lightPressCount;
  const float volume = AudioManager::bSpeaker ? 1.f : 0.f;
  if (_lightPressCount == 1) {
    if (_light) _light->setVisible(true);
    _lightButton->loadTextures(kLightOn, kLightOn, kLightOn);
  } else {
    if (_light) _light->setVisible(false);
    _lightButton->loadTextures(kLightOff, kLightOff, kLightOff);
    _lightPressCount = 0;
  }
  _effectSoundId = eng::AudioEngine::getInstance()->play2d(kTouchLightSound, false, volume);
}

bool Submarine::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  if (!a || !b || !a->getParent() || !b->getParent()) return false;
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

void Submarine::keepViewInSea() {
  // The view follows the submarine along the sea only, never up or down.
  _world->setPositionY(0.f);
  const float x = _world->getPositionX();
  _world->setPositionX(std::clamp(x, -static_cast<float>(_scrollLimit), 0.f));
}

void Submarine::holdStill() {
  if (eng::PhysicsBody* body = submarineBody()) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

void Submarine::testBoxes() {
  for (eng::Sprite* box : _listTreasure) {
    if (box->getTag() != kBoxClosed || !nodeIntersectsNode(_spSubmarine, box)) continue;
    eng::log("CHAM KHO BAU");
    box->setTag(kBoxAsked);
    _effectSoundId = eng::AudioEngine::getInstance()->play2d(kTouchBoxSound, false, AudioManager::bSpeaker ? 1.f : 0.f);
    _pendingQuestion = true;
    // One box, one quiz: a box touched in the same moment waits its turn.
    return;
  }
}

void Submarine::update(float dt) {
  eng::Layer::update(dt);
  keepViewInSea();
  if (_quizOut) {
    // The quiz holds the submarine where it met the box.
    holdStill();
  } else if (eng::PhysicsWorld* world = physicsWorld()) {
    world->step(kPhysicsStep);
  }
  if (_pendingQuestion) {
    _pendingQuestion = false;
    activeQuestion();
  }
  if (!_quizOut && !_won) testBoxes();
}
