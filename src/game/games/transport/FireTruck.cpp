/*
 * Builds the fire truck game and brings the truck to its place. init makes the touch listener,
 * then fireTruckGame loads the scene, ties the listener to the cannon, parks the water jet below
 * the screen and starts the truck, the lights and the fires; if it returns false, init fails too
 * and no update is scheduled. The truck's timed steps then lead on: setRotate, the drive,
 * wheelControl, afterWheelCt, addListener. setRotate starts the run sound and raises a flag, which
 * update turns into spinning wheels.
 */
#include "game/games/transport/FireTruck.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodePath.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/RescueKit.h"

using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/music2.mp3";
constexpr const char* kRunSound = "Music/FireTruck/FireTruckRun.mp3";
constexpr const char* kFireFolder = "SmallGame/FireTruck/";
constexpr int kJetZ = 1000;
constexpr int kFlameZ = 500;
constexpr int kSprayZ = 500;
constexpr int kFlameParticles = 20;

// How each fire flickers: its two frames, the frame rectangle and how
// widely its flames spread, by the fire's tag.
struct FireLook {
  int tag;
  const char* frames[2];
  eng::Rect rect;
  Vec2 flameSpread;
};
// lightFires goes through this table in order, so with all five in the scene _listDamChay begins
// with the fire tagged 3, not 1.
constexpr FireLook kFires[] = {
    {3, {"Fire1.png", "Fire2.png"}, {0, 0, 91, 86}, {20, 50}},
    {4, {"Fire1.png", "Fire2.png"}, {0, 0, 91, 86}, {20, 50}},
    {5, {"Fire1.png", "Fire2.png"}, {0, 0, 91, 86}, {20, 50}},
    {1, {"Fire5.png", "Fire6.png"}, {0, 0, 172, 103}, {50, 50}},
    {2, {"Fire3.png", "Fire4.png"}, {0, 0, 120, 75}, {50, 50}},
};

eng::RefPtr<eng::Animation> flickerOf(const FireLook& look) {
  std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
  for (const char* frame : look.frames) {
    const std::string path = std::string(kFireFolder) + frame;
    eng::Texture* texture = eng::TextureCache::getInstance()->addImage(path);
    // One missing frame gives up the whole flicker; lightFires then leaves that fire still but
    // keeps its flames.
    if (!texture) {
      eng::log("FireTruck: no flame picture %s; that fire does not flicker", path.c_str());
      return nullptr;
    }
    frames.push_back(eng::SpriteFrame::create(texture, look.rect));
  }
  return eng::Animation::createWithSpriteFrames(frames, 0.2f);
}

}  // namespace

eng::RefPtr<eng::Scene> FireTruck::createScene() { return SceneFactory::createScene<FireTruck>(); }

eng::Node* FireTruck::rootChild(const char* path) const {
  eng::Node* node = eng::findNodeByPath(_root.get(), path);
  if (!node) eng::log("FireTruck: the scene has no node %s", path);
  return node;
}

bool FireTruck::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  _touchListener = rescue::makeTouchListener([this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); });
  rescue::openGameLayer(this, kMusic);

  if (!fireTruckGame()) return false;
  scheduleUpdate();
  return true;
}

bool FireTruck::fireTruckGame() {
  AudioManager::strVehicleChoose = "FireTruck";
  const std::string file = rescue::sceneFileOf(kSceneFile, AudioManager::strVehicleChoose);
  _root = eng::SceneDocument::load(file);
  if (!_root) {
    eng::log("FireTruck: cannot build %s; no game", file.c_str());
    return false;
  }
  const float w = _visibleSize.width, h = _visibleSize.height;
  // Set before the background is placed, because convertToNodeSpace below works through this
  // position and anchor.
  _root->setPosition(w / 2, h / 2);
  _root->setAnchorPoint({0.5f, 0.5f});
  _root->setTag(kRootTag);
  addChild(_root);

  if (eng::Node* bg = rootChild("Bg")) {
    const eng::Size& size = bg->getContentSize();
    // Each axis is stretched on its own, and the test keeps an empty picture from dividing by
    // zero. A 1024 by 768 picture on a 2048 by 1152 screen gets 2 and 1.5.
    if (size.width > 0 && size.height > 0) bg->setScale(w / size.width, h / size.height);
    // The middle of the screen in the document's space: on a screen taller
    // or shorter than the document the background still covers it all.
    bg->setPosition(_root->convertToNodeSpace({w / 2, h / 2}));
  }

  _truck = rootChild("FireTruck");
  for (const char* wheel : {"FireTruck/b1", "FireTruck/b2", "FireTruck/b3"})
    if (auto* sprite = dynamic_cast<eng::Sprite*>(rootChild(wheel))) _listWeel.push_back(sprite);
  _cannon = rootChild("FireTruck/fireTruck_6_1");
  if (_cannon) eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _cannon);

  // Screens close to 4:3 get v2.png: 768 / 1024 is 0.75, above 0.66, while 1080 / 1920 is about
  // 0.56 and gets v.png.
  _waterJet = eng::Sprite::create(h / w > 0.66f ? "SmallGame/FireTruck/v2.png" : "SmallGame/FireTruck/v.png");
  _waterJet->setPosition(w / 2, -h);
  addChild(_waterJet, kJetZ);
  const eng::Size jet = _waterJet->getContentSize();
  eng::RefPtr<eng::Node> grip = eng::Node::create();
  // The grip covers the jet from kGripFrom of its height up to the top; if that were 0.4, a jet
  // 500 tall would have a grip from 200 that is 300 tall.
  grip->setContentSize({jet.width, jet.height * (1.f - kGripFrom)});
  grip->setPosition(0, jet.height * kGripFrom);
  grip->setTag(kJetTag);
  _waterJet->addChild(grip, 0, "jetGrip");
  _jetGrip = grip;
  // Not drawn, but it has a place and a size just beyond the jet's top. The 20 to the left matches
  // the spray in afterWheelCt, so change both together.
  auto hitBox = eng::Sprite::create("SmallGame/FireTruck/fireTruck_3.png");
  hitBox->setVisible(false);
  hitBox->setScaleY(3.f);
  hitBox->setPosition(jet.width / 2 - 20, jet.height + 80);
  hitBox->setTag(kHitBoxTag);
  _waterJet->addChild(hitBox, 1);
  _hitBox = hitBox;

  if (_truck) {
    const float y = _truck->getContentSize().height / 2 + 40;
    // The truck stands at 3.5 s, the wheels stop and the cannon starts to pulse at 3.6 s, and
    // addListener comes at 3.7 s.
    _truck->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { setRotate(); }),
         eng::MoveTo::create(3.f, {0.25f * w, y}), eng::DelayTime::create(0.1f),
         eng::CallFunc::create([this] { wheelControl(); }), eng::CallFunc::create([this] { afterWheelCt(); }),
         eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { addListener(); })}));
  }
  startLights();
  lightFires();
  return true;
}

void FireTruck::startLights() {
  if (eng::Node* light = rootChild("FireTruck/light"))
    light->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 0.8f)})));
  if (eng::Node* green = rootChild("FireTruck/greenLight"))
    green->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.2f, 0), eng::FadeTo::create(0.2f, 255)})));
  // The extra 0.2 s makes this cycle 0.6 s against 0.4 s for the green light, so the two drift out
  // of step and meet again every 1.2 s.
  if (eng::Node* blue = rootChild("FireTruck/blueLight"))
    blue->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.2f), eng::FadeTo::create(0.2f, 0), eng::FadeTo::create(0.2f, 255)})));
}

void FireTruck::lightFires() {
  for (const FireLook& look : kFires) {
    auto* fire = dynamic_cast<eng::Sprite*>(_root->getChildByTag(look.tag));
    if (!fire) {
      eng::log("FireTruck: the scene has no fire with tag %d", look.tag);
      continue;
    }
    _listDamChay.push_back(fire);
    auto flames = eng::ParticleSystem::create("Par/firePar.plist");
    flames->setTotalParticles(kFlameParticles);
    const eng::Size& size = fire->getContentSize();
    flames->setPosition(size.width / 2, size.height / 2);
    flames->setPosVar(look.flameSpread);
    fire->addChild(flames, kFlameZ);
    // Pushed in step with _listDamChay, so one index names a fire and its flames; a fire the scene
    // lacks leaves no gap in either list.
    _flames.push_back(flames);
    eng::log("_listDamChay: %i", static_cast<int>(_listDamChay.size()));
    if (auto flicker = flickerOf(look)) fire->runAction(eng::RepeatForever::create(eng::Animate::create(flicker)));
  }
}

void FireTruck::setRotate() {
  _startWheels = true;
  _runSoundId = AudioManager::playEffect(kRunSound);
}

void FireTruck::wheelControl() {
  for (eng::Sprite* wheel : _listWeel) wheel->stopAllActions();
}

void FireTruck::afterWheelCt() {
  // No cannon means no spray and no hint either. A cannon found under "FireTruck/" also means that
  // _truck is set, which the hint below relies on.
  if (!_cannon) return;
  _cannon->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.3f, 1.f)})));
  if (_particle2) _particle2->removeFromParent();
  _particle2 = eng::ParticleSystem::create("Par/waterPar.plist");
  const eng::Size jet = _waterJet->getContentSize();
  _particle2->setPosition(jet.width / 2 - 20, jet.height);
  _waterJet->addChild(_particle2, kSprayZ);
  // The cannon's position is in the truck's space, so the truck does the conversion to the world.
  AudioManager::getInstance()->guideClick(kHintKey, _truck->convertToWorldSpace(_cannon->getPosition()), this);
}

void FireTruck::update(float dt) {
  eng::Node::update(dt);
  if (!_startWheels) return;
  eng::log("_listWeel.size(): %i", static_cast<int>(_listWeel.size()));
  for (eng::Sprite* wheel : _listWeel)
    wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 150.f)));
  // Cleared at once, so the wheels get one endless turn for each setRotate and not one more in
  // each frame.
  _startWheels = false;
}
