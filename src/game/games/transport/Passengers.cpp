/*
 * Gives the passenger games their shared steps: set the guests out, test and follow a touch, then
 * either put a guest back or board it. Boarding never moves the dragged sprite into the vehicle;
 * it hides that sprite and shows the vehicle's own figure of the same name, which walks to its
 * seat. The other functions load a scene, look up nodes and fit pictures, and several accept a
 * null node, so a missing picture costs an effect and not the game.
 */
#include "game/games/transport/Passengers.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodePath.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"

namespace passengers {

namespace {

// A pause drawn in [0, 0.4) s: the generator's 31-bit draw over 5,368,709,120.
constexpr double kBreathDivisor = 5368709120.0;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

eng::Vec2 homeOf(int n, const eng::Size& visible) {
  return {0.65f * visible.width + 120.f * static_cast<float>(n), visible.height / 3.f};
}

void create(eng::Node* layer, int z, const eng::Size& visible, eng::EventListenerTouchOneByOne* listener,
            std::vector<eng::Sprite*>& guests, std::vector<eng::Vec2>& homes) {
  for (int n = 0; n < static_cast<int>(kPassengers.size()); ++n) {
    const Passenger& passenger = kPassengers[static_cast<size_t>(n)];
    const float pause = static_cast<float>(static_cast<double>(eng::randomGenerator().lrand48()) / kBreathDivisor);
    auto guest = eng::Sprite::create(passenger.image);
    guest->setTag(n);
    guest->setName(passenger.name);
    layer->addChild(guest, z);
    // Both lists grow in step. If they are empty on entry, tag n is also the guest's index in
    // each.
    guests.push_back(guest);
    const eng::Vec2 home = homeOf(n, visible);
    homes.push_back(home);
    guest->setPosition(home);
    // The pause lies inside the repeated sequence, so one breath lasts 1.2 s plus this guest's own
    // pause. Guests with different pauses drift out of step.
    guest->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(pause), eng::ScaleTo::create(0.4f, 0.95f),
                               eng::ScaleTo::create(0.4f, 1.05f), eng::ScaleTo::create(0.4f, 1.f)})));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener->clone(), guest);
  }
}

bool touchIsOn(const eng::Touch* touch, const eng::Node* node) {
  // The touch is brought into the node's own space, where the content rectangle starts at (0, 0).
  // The test therefore still fits a node that is breathing or whose parent has moved.
  const eng::Vec2 local = node->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = node->getContentSize();
  return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void takeAway(eng::Node* guest) {
  guest->setVisible(false);
  dispatcher()->pauseEventListenersForTarget(guest);
}

void follow(eng::Node* guest, const eng::Touch* touch, int heldZ) {
  guest->setPosition(guest->getPosition() + touch->getDelta());
  guest->setLocalZOrder(heldZ);
}

void putBack(eng::Node* guest, int z, eng::Vec2 place) {
  guest->setLocalZOrder(z);
  guest->setPosition(place);
}

// The guest is taken away and the sound plays whatever else is there. A null vehicle drops the
// bounce and the walk, and a null target drops the sparkle.
void boardVehicle(eng::Node* layer, eng::Node* guest, eng::Node* vehicle, const eng::Node* target,
                  eng::RefPtr<eng::ParticleSystem>& slot, eng::Vec2 walk, float turnedScaleX) {
  eng::log("Collided");
  takeAway(guest);
  AudioManager::playEffect(kRightSound);
  bounce(vehicle);
  if (target) sparkle(layer, slot, worldPositionOf(target), {0, 1, 0, 1});
  if (vehicle) walkToSeat(vehicle->getChildByName(guest->getName()), walk, turnedScaleX);
}

void walkToSeat(eng::Node* figure, eng::Vec2 walk, float turnedScaleX) {
  if (!figure) return;
  figure->setVisible(true);
  // The walk takes 2.7 s in all. Both moves are relative, so the figure must stand at its starting
  // place; a second call would carry it on from wherever it had got to.
  figure->runAction(eng::Sequence::create(
      {eng::MoveBy::create(2.f, {walk.x, 0}), eng::DelayTime::create(0.2f),
       eng::CallFunc::create([figure, turnedScaleX] { figure->setScaleX(turnedScaleX); }), eng::DelayTime::create(0.2f),
       eng::MoveBy::create(0.3f, {0, walk.y})}));
}

void bounce(eng::Node* node) {
  if (!node) return;
  node->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.4f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.f)}));
}

void blinkForever(eng::Node* node) {
  if (!node) return;
  node->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::FadeIn::create(0.2f), eng::DelayTime::create(0.2f), eng::FadeOut::create(0.5f)})));
}

void sparkle(eng::Node* layer, eng::RefPtr<eng::ParticleSystem>& slot, eng::Vec2 at, const eng::Color4F& color) {
  // One slot holds one sparkle. The old one must leave its parent before the slot is overwritten,
  // or it would stay on the layer with nothing here left to remove it.
  if (slot) slot->removeFromParent();
  slot = eng::ParticleSystem::create(kSparkleFile);
  slot->setStartColor(color);
  slot->setEndColor(color);
  slot->setPosition(at);
  layer->addChild(slot, kSparkleZ);
}

eng::Vec2 worldPositionOf(const eng::Node* node) {
  const eng::Node* parent = node->getParent();
  // A position is given in the parent's space, so the parent converts it, not the node. Without a
  // parent it is returned as it is.
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::string formatted(const char* format, const std::string& value) {
  std::string out = format;
  // The search goes on after the inserted text, so a %s inside the value is not replaced again.
  // With "Bus", "Music/%s/%sRun.mp3" is first changed at 6, searched again from 9, and ends as
  // "Music/Bus/BusRun.mp3".
  for (size_t at = out.find("%s"); at != std::string::npos; at = out.find("%s", at + value.size()))
    out.replace(at, 2, value);
  return out;
}

eng::RefPtr<eng::Node> loadScene(eng::Node* layer, const std::string& file, int tag, const eng::Size& visible) {
  eng::RefPtr<eng::Node> root = eng::SceneDocument::load(file);
  if (!root) {
    eng::log("cannot build %s; the game goes on without its picture", file.c_str());
    // The empty node takes the same place and tag, so the caller goes on as usual and only its
    // lookups below the root come back null.
    root = eng::Node::create();
  }
  root->setPosition(visible.width / 2, visible.height / 2);
  root->setAnchorPoint({0.5f, 0.5f});
  root->setTag(tag);
  layer->addChild(root);
  return root;
}

eng::Node* nodeAt(const eng::Node* root, const char* path, const char* game) {
  eng::Node* node = eng::findNodeByPath(root, path);
  if (!node) eng::log("%s: the scene has no node %s", game, path);
  return node;
}

void stretchToScreen(eng::Node* picture, const eng::Size& visible) {
  if (!picture) return;
  const eng::Size& size = picture->getContentSize();
  // Each axis has its own factor, so proportions may change: 1000 by 500 on a 1500 by 1000 screen
  // is scaled by 1.5 and 2. The size test prevents a division by zero.
  if (size.width > 0 && size.height > 0) picture->setScale(visible.width / size.width, visible.height / size.height);
}

}  // namespace passengers
