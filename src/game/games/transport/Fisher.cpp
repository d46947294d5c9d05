/*
 * Runs the crane's rope as two scheduled ticks, one that lengthens it and one that shortens it,
 * with at most one of them active. A throw grows the rope until runRopePull swaps the ticks; the
 * pull ends itself at the rest length, delivers a hooked fish and restarts the idle swing. Rest
 * length, touch length, fish scale and the done flags are shared through AudioManager.
 */
#include "game/games/transport/Fisher.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/ui/ImageView.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Fish.h"

namespace {
constexpr const char* kThrowKey = "addRopeHeight";
constexpr const char* kPullKey = "reduceRopeHeight";
constexpr float kSwingStart = -20.f;
constexpr int kDocumentZOrder = 2;
constexpr float kDocumentGlobalZOrder = 100.f;
constexpr int kFishZOrder = 1;
// Where a hooked fish hangs, below the claw's tips.
constexpr float kFishHangY = 8.f;
}  // namespace

eng::RefPtr<Fisher> Fisher::create() {
  eng::RefPtr<Fisher> fisher(new Fisher());
  if (!fisher->init()) return nullptr;
  return fisher;
}

bool Fisher::init() {
  eng::RefPtr<eng::Node> document = eng::SceneDocument::load(kDocument);
  if (!document) {
    eng::log("Fisher: %s could not be loaded; no rope", kDocument);
    return false;
  }
  document->setPosition({0, 0});
  document->setGlobalZOrder(kDocumentGlobalZOrder);
  addChild(document, kDocumentZOrder);
  // The cast gives null when the node called rope is not an image, so that case fails below just
  // like a missing node.
  _rope = dynamic_cast<eng::ui::ImageView*>(document->findChildRecursive("rope"));
  _clawAxis = document->findChildRecursive("clawAxis");
  _mount = eng::findNodeByPath(document.get(), "v2_1/Mount");
  if (!_rope || !_clawAxis) {
    eng::log("Fisher: %s lacks %s", kDocument, _rope ? "clawAxis" : "the image node rope");
    return false;
  }
  // Everything the rope carries is drawn above the scene, like the rope.
  _rope->setGlobalZOrder(kDocumentGlobalZOrder);
  _clawAxis->setGlobalZOrder(kDocumentGlobalZOrder);
  if (_mount) {
    _mount->setGlobalZOrder(kDocumentGlobalZOrder);
    _mount->setVisible(false);
  } else {
    eng::log("Fisher: %s has no v2_1/Mount; nothing shows a hooked fish on the crane", kDocument);
  }

  eng::RefPtr<eng::PhysicsBody> claw = eng::PhysicsBody::createCircle(kClawRadius);
  claw->setCategoryBitmask(kClawBitmask);
  claw->setCollisionBitmask(kClawBitmask);
  claw->setContactTestBitmask(kClawBitmask);
  claw->setTag(kClawBodyTag);
  claw->setName("_MOC");
  // Clears any body the claw already has before the new one is set.
  _clawAxis->setPhysicsBody(nullptr);
  _clawAxis->setPhysicsBody(claw);

  // Needs _rope, so it must stay after the null check above.
  setRopeLength(AudioManager::heighRope);
  AudioManager::posRope = _clawAxis->getPosition();
  return true;
}

void Fisher::setRopeLength(int length) {
  _ropeLength = length;
  _rope->setContentSize({kRopeWidth, static_cast<float>(length)});
}

eng::Vec2 Fisher::pivotIn(const eng::Node* space) const {
  const eng::Vec2 world = _rope->getParent()->convertToWorldSpace(_rope->getPosition());
  return space->convertToNodeSpace(world);
}

// May interrupt a reel: it cancels the pull and clears _reeling, without which the next
// runRopePull would return at once. The rope grows 10 units per 0.02 s, about 500 a second.
void Fisher::runRopeThrow() {
  _ropeChanging = true;
  _reeling = false;
  unschedule(kPullKey);
  schedule([this](float dt) { addRopeHeight(dt); }, kTickSeconds, kThrowKey);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stop(_craneSoundId);
  _craneSoundId = audio->play2d(kCraneSound, false, AudioManager::volume);
}

void Fisher::addRopeHeight(float) {
  setRopeLength(_ropeLength + kRopeStep);
  // Passing the touch length only raises a flag; the rope goes on growing until runRopePull is
  // called.
  if (static_cast<float>(_ropeLength) > AudioManager::heighRopeTouch) AudioManager::heighOverRope = true;
}

void Fisher::runRopePull() {
  if (_reeling) return;  // already on its way back
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stop(_craneSoundId);
  _craneSoundId = audio->play2d(kCraneSound, false, AudioManager::volume);
  unschedule(kThrowKey);
  _ropeChanging = true;
  _reeling = true;
  schedule([this](float dt) { reduceRopeHeight(dt); }, kTickSeconds, kPullKey);
}

void Fisher::reduceRopeHeight(float) {
  // A hooked fish slows the reel by its weight.
  const int change = _fish ? _fish->getWeight() - kRopeStep : -kRopeStep;
  int length = _ropeLength + change;
  // The last tick may overshoot, so the length is set to exactly the rest length. With a rest
  // length of 140, a step from 145 to 138 ends at 140.
  if (length <= AudioManager::heighRope) {
    unschedule(kPullKey);
    _ropeChanging = false;
    _reeling = false;
    setRopeLength(AudioManager::heighRope);
    ctMount(false);
    if (_fish) {
      // The value is read and sent before dropFish, which clears _fish.
      const std::string value = std::to_string(_fish->getValue());
      eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kPullCompleteEvent, value);
      AudioManager::pullDone = true;
      AudioManager::playEffect(kTakeFishSound);
      dropFish();
    }
    runShakeClaw();
    return;
  }
  setRopeLength(length);
}

void Fisher::addFish(const std::string& name) {
  // Drops any earlier fish first, so the claw holds one at most.
  dropFish();
  _fish = Fish::create(name);
  _fish->setScale(AudioManager::fishScale);
  // Anchored at its top middle, the fish hangs down from the point set below.
  _fish->setAnchorPoint({0.5f, 1.f});
  const eng::Size& claw = _clawAxis->getContentSize();
  _fish->setPosition({claw.width / 2, kFishHangY});
  _fish->setGlobalZOrder(kDocumentGlobalZOrder);
  _clawAxis->addChild(_fish, kFishZOrder, "FISH");
}

void Fisher::dropFish() {
  // Doing nothing without a fish lets reduceRopeHeight and runShakeClaw both call this in one
  // delivery.
  if (!_fish) return;
  _fish->removeFromParent();
  _fish = nullptr;
}

void Fisher::runShakeClaw() {
  // Old actions must go first, or a second swing would stack on the first. From -20 the angle goes
  // to -80, then 40, then back to -20 in 4 s; the turns add up to zero, so the swing does not
  // drift.
  _rope->stopAllActions();
  _rope->setRotation(kSwingStart);
  _rope->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::RotateBy::create(1.f, -60.f),
      eng::RotateBy::create(2.f, 120.f),
      eng::RotateBy::create(1.f, -60.f),
  })));
  eng::AudioEngine::getInstance()->stop(_craneSoundId);
  dropFish();
  for (const auto& child : _clawAxis->getChildren()) child->setVisible(false);
}

void Fisher::stopShakeActions() { _rope->stopAllActions(); }

// Does not stop a running swing, which would also turn the rope; stopShakeActions ends it.
void Fisher::acRotate(float duration, float angle) { _rope->runAction(eng::RotateTo::create(duration, angle)); }

void Fisher::ctMount(bool shown) {
  // Recorded even when the document has no mount, so isMountShown reports the requested state.
  _mountShown = shown;
  if (_mount) _mount->setVisible(shown);
}
