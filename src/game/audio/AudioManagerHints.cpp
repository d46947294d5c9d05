// The pointing hints and the drag-and-drop overlap test of AudioManager.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"

using eng::DelayTime;
using eng::FadeIn;
using eng::FadeOut;
using eng::MoveBy;
using eng::MoveTo;
using eng::RemoveSelf;
using eng::Repeat;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;
using eng::Vec2;

namespace {

constexpr float kGuideClickZ = 100.f;
constexpr float kGuideOverNodeZ = 2.f;
constexpr int kGuideChildZ = 100;

bool isHintOff(const std::string& key) { return eng::KeyValueStore::getInstance()->getBool(key, false); }

bool hasTarget(const eng::Node* node, const char* hint) {
  if (node) return true;
  eng::log("%s: no node to show the hint on; skipped", hint);
  return false;
}

eng::RefPtr<eng::Sprite> makeHand() { return eng::Sprite::create(AudioManager::kGuideImage); }

// The arrow's endless nudge. It remembers how the arrow was before it
// started and how far its own moves have carried it, so that a new nudge
// can start from the arrow's rest and not from wherever the old one left
// it (which would make the arrow wander, shrink or stay faded).
class ArrowNudge : public RepeatForever {
 public:
  static constexpr int kTag = 0x4A77;

  static eng::RefPtr<ArrowNudge> create(const eng::RefPtr<eng::FiniteTimeAction>& cycle) {
    return eng::RefPtr<ArrowNudge>(new ArrowNudge(cycle));
  }

  void startWithTarget(eng::Node* target) override {
    _restScale = {target->getScaleX(), target->getScaleY()};
    _restOpacity = target->getOpacity();
    _moved = {};
    RepeatForever::startWithTarget(target);
  }

  void step(float dt) override {
    eng::Node* target = getTarget();
    if (!target) return;
    Vec2 before = target->getPosition();
    RepeatForever::step(dt);
    if (getTarget()) _moved += target->getPosition() - before;
  }

  // Undoes what the nudge did to `target` so far.
  void restore(eng::Node* target) const {
    target->setPosition(target->getPosition() - _moved);
    target->setScale(_restScale.x, _restScale.y);
    target->setOpacity(_restOpacity);
  }

 protected:
  explicit ArrowNudge(const eng::RefPtr<eng::FiniteTimeAction>& cycle) : RepeatForever(cycle) {}
  ArrowNudge* cloneImpl() const override { return new ArrowNudge(_action->clone()); }

 private:
  Vec2 _restScale{1.f, 1.f};
  uint8_t _restOpacity = 255;
  Vec2 _moved;
};

}  // namespace

void AudioManager::guideClick(const std::string& key, const Vec2& pos, eng::Node* layer) {
  if (isHintOff(key) || !hasTarget(layer, "guideClick")) return;
  auto hand = makeHand();
  hand->setPosition(pos);
  hand->setAnchorPoint({0.5f, 0.5f});
  hand->setName(key);
  hand->setOpacity(0);
  layer->addChild(hand);
  hand->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.2f), FadeIn::create(0.3f), FadeOut::create(0.3f)})));
}

void AudioManager::removeGuideClick(const std::string& key, eng::Node* layer) {
  if (isHintOff(key) || !hasTarget(layer, "removeGuideClick")) return;
  layer->removeChildByName(key, true);
}

void AudioManager::guideClick2(const Vec2& pos, eng::Layer* parent) { guideClick2(pos, static_cast<eng::Node*>(parent)); }

void AudioManager::guideClick2(const Vec2& pos, eng::Node* parent) {
  if (!hasTarget(parent, "guideClick2")) return;
  auto hand = makeHand();
  hand->setGlobalZOrder(kGuideClickZ);
  hand->setPosition(pos);
  hand->setAnchorPoint({0.5f, 0.5f});
  hand->setOpacity(0);
  parent->addChild(hand);
  auto blink = Sequence::create({DelayTime::create(0.1f), FadeIn::create(0.3f), FadeOut::create(0.3f)});
  // The move happens after the last fade-out, so it is never seen.
  hand->runAction(Sequence::create({DelayTime::create(0.2f), FadeIn::create(0.3f), FadeOut::create(0.3f),
                                    Repeat::create(blink, 4), DelayTime::create(0.1f),
                                    MoveBy::create(3.f, Vec2{400.f, 300.f}), DelayTime::create(0.2f),
                                    RemoveSelf::create()}));
}

void AudioManager::guideClick2(eng::Node* node) {
  if (!hasTarget(node, "guideClick2")) return;
  auto hand = makeHand();
  hand->setGlobalZOrder(kGuideOverNodeZ);
  node->addChild(hand, kGuideChildZ);
  const eng::Size& size = node->getContentSize();
  hand->setPosition(size.width / 2.f, size.height / 2.f);
  hand->runAction(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f), FadeOut::create(0.2f),
                                    FadeIn::create(0.2f), FadeOut::create(0.2f), FadeIn::create(0.2f),
                                    DelayTime::create(0.4f), FadeOut::create(0.2f), DelayTime::create(0.1f),
                                    RemoveSelf::create()}));
}

void AudioManager::guideMove(const Vec2& from, const Vec2& to, eng::Node* parent) {
  if (!hasTarget(parent, "guideMove")) return;
  auto hand = makeHand();
  hand->setGlobalZOrder(kGuideOverNodeZ);
  parent->addChild(hand, kGuideChildZ);
  hand->setPosition(from);
  hand->runAction(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f), MoveTo::create(2.f, to),
                                    DelayTime::create(1.f), RemoveSelf::create()}));
}

void AudioManager::spArrowGUI(float rotationY, eng::Node* sprite, const Vec2& offset) {
  if (!hasTarget(sprite, "spArrowGUI")) return;
  if (auto* previous = dynamic_cast<ArrowNudge*>(sprite->getActionByTag(ArrowNudge::kTag)))
    previous->restore(sprite);
  sprite->stopAllActions();
  sprite->setVisible(true);
  sprite->setRotationY(rotationY);
  // Read once: after the first round the arrow rests at scale - 0.05.
  const float scale = sprite->getScale();
  auto nudge = ArrowNudge::create(Sequence::create(
      {DelayTime::create(0.5f), MoveBy::create(1.f, offset), ScaleTo::create(0.2f, scale - 0.05f),
       FadeOut::create(0.1f), DelayTime::create(0.1f), MoveBy::create(0.1f, -offset), DelayTime::create(0.1f),
       FadeIn::create(0.1f)}));
  nudge->setTag(ArrowNudge::kTag);
  sprite->runAction(nudge);
}

void AudioManager::scaleSprite(float delay, eng::Node* sprite) {
  if (!hasTarget(sprite, "scaleSprite")) return;
  const float scale = sprite->getScale();
  sprite->runAction(Sequence::create({DelayTime::create(delay), ScaleTo::create(0.2f, scale - 0.05f),
                                      ScaleTo::create(0.2f, scale + 0.05f), ScaleTo::create(0.2f, scale)}));
}

bool AudioManager::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) {
  if (!a || !b || !a->getParent() || !b->getParent()) {
    eng::log("nodeIntersectsNode: both nodes need a parent; no overlap");
    return false;
  }
  // Both boxes in the space of b's parent, a's through its full transform
  // (the parents may be scaled, rotated or zoomed differently). Under one
  // parent this is the plain test of the two bounding boxes.
  const eng::Node* space = b->getParent();
  eng::Rect boxA = a->getBoundingBox();
  if (a->getParent() != space) {
    const eng::Size& size = a->getContentSize();
    const eng::AffineTransform aToSpace = a->getNodeToWorldTransform().then(space->getWorldToNodeTransform());
    boxA = aToSpace.apply(eng::Rect(0.f, 0.f, size.width, size.height));
  }
  return b->getBoundingBox().intersectsRect(boxA);
}
