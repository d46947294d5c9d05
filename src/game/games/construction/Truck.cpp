#include "game/games/construction/Truck.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/TruckChildScript.h"
#include "game/games/construction/ConstructionScenery.h"

using construction::kClickSound;
using construction::kRightSound;

using construction::call;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
constexpr const char* kRunSound = "Music/Truck/TruckRun.mp3";
// The truck's parts, from the vehicle library.
constexpr const char* kVehicleParts = "Vehicles/Truck.plist";
constexpr const char* kStripPicture = "SmallGame/Loader/3.png";
constexpr const char* kHomeMarker = "SmallGame/Truck/Layer_108_copy.png";
constexpr const char* kButtonName = "Button_2";
constexpr const char* kHintName = "guide_1";
// The third wheel of the drawing turns with the two the game has always named.
constexpr std::array<const char*, 3> kWheelNames = {"truck_7_13_0", "truck_7_13", "truck_7_13_1"};
// Each blink fades over t = r / 5368709120 s, r a 31-bit draw: 0 <= t < 0.4.
constexpr double kBlinkDivisor = 5368709120.0;

}  // namespace

bool Truck::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  _touchListener = eng::EventListenerTouchOneByOne::create();
  _touchListener->setSwallowTouches(true);
  _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
  _touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
  _touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };

  construction::openGameScene(this, kMusic);
  if (!truckGame()) return false;
  scheduleUpdate();
  return true;
}

eng::Node* Truck::child(eng::Node* parent, const std::string& name) const {
  return construction::childNamed(parent, name, "Truck", kSceneFile);
}

eng::Vec2 Truck::inRootSpace(eng::Vec2 layerPoint) const {
  return _root->convertToNodeSpace(convertToWorldSpace(layerPoint));
}

eng::Node* Truck::stallPlace(const std::string& name) const { return _stall ? _stall->getChildByName(name) : nullptr; }

bool Truck::truckGame() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  AudioManager::strVehicleChoose = "Truck";
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kVehicleParts);
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "Truck");
  if (!_root) return false;
  _truck = child(_root, "Node_1");
  _ground = child(_root, "Node_2");
  _stall = child(_root, "Node_3");
  if (!_truck || !_ground || !_stall) return false;
  _truck->setLocalZOrder(3);
  _ground->setLocalZOrder(1);
  _stall->setLocalZOrder(2);
  _stall->setOpacity(0);
  if (eng::Node* backdrop = child(_ground, "Bg")) backdrop->setVisible(false);

  _strip.create(this, kStripPicture, _visibleSize);

  for (const char* name : kWheelNames)
    if (eng::Node* wheel = child(_truck, name)) _listWeel.push_back(wheel);

  // The move's target is a point of the screen; the root is centred on
  // it, so the truck stands on the same ground on every screen height.
  _truck->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), call([this] { setRotate(); }),
                                           eng::MoveTo::create(3.f, inRootSpace({w / 2.7f, h / 3})),
                                           eng::DelayTime::create(0.1f), call([this] { wheelControl(); }),
                                           call([this] { addListener(); })}));

  for (const char* name : kGoodNames) {
    auto* good = dynamic_cast<eng::Sprite*>(child(_ground, name));
    auto* outline = dynamic_cast<eng::Sprite*>(child(_truck, name));
    if (!good || !outline || !dynamic_cast<eng::Sprite*>(child(_stall, name))) return false;
    _listGoods.push_back(good);
    _listSlot.push_back(outline);
    _bedPositions.push_back(outline->getPosition());
  }
  if (!child(_truck, kButtonName)) return false;

  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (size_t i = 0; i < _listGoods.size(); ++i) {
    eng::Sprite* outline = _listSlot[i];
    const float t = static_cast<float>(static_cast<double>(eng::randomGenerator().lrand48()) / kBlinkDivisor);
    outline->setOpacity(0);
    outline->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(1.f), eng::FadeTo::create(t, 80), eng::DelayTime::create(0.2f), eng::FadeTo::create(t, 0)})));

    eng::Sprite* good = _listGoods[i];
    good->setVisible(false);
    const eng::Vec2 home = _root->convertToWorldSpace(good->getPosition());
    eng::RefPtr<eng::Sprite> copy = eng::Sprite::createWithTexture(good->getTexture());
    copy->setTag(static_cast<int>(i));
    copy->setName(good->getName());
    copy->setScale(good->getScaleX(), good->getScaleY());
    copy->setPosition(home);
    addChild(copy, 0);
    _listDrag.push_back(copy.get());

    eng::RefPtr<eng::Sprite> base = eng::Sprite::create(kHomeMarker);
    base->setPosition(home);
    base->setVisible(false);
    addChild(base);
    _listBase.push_back(base.get());

    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener->clone(), copy.get());
  }
  return true;
}

void Truck::setRotate() {
  _startWheels = true;
  eng::AudioEngine::getInstance()->play2d(kRunSound, false, AudioManager::volume / 2);
}

void Truck::wheelControl() { construction::stopWheels(_listWeel); }

void Truck::addListener() {
  _touchOn = true;
  _phase = Phase::Loading;
  for (size_t i = 0; i < _listSlot.size(); ++i) {
    eng::RefPtr<eng::Sprite> target = eng::Sprite::createWithTexture(_listGoods[i]->getTexture());
    target->setName(_listGoods[i]->getName());
    target->setScale(_listSlot[i]->getScaleX(), _listSlot[i]->getScaleY());
    target->setPosition(_truck->convertToWorldSpace(_listSlot[i]->getPosition()));
    target->setVisible(false);
    addChild(target);
    _listTarget.push_back(target.get());
  }
}

void Truck::addClickTruck() {
  _phase = Phase::Hint;
  _truck->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), call([this] { addEvent(); })}));
  if (eng::Node* hint = _truck->getChildByName(kHintName))
    hint->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(1.f), eng::FadeIn::create(0.2f), eng::FadeOut::create(0.5f)})));
}

void Truck::addEvent() {
  if (auto* button = dynamic_cast<eng::ui::Button*>(_truck->getChildByName(kButtonName)))
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { btnTouchEvent(sender, type); });
}

void Truck::btnTouchEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (type != eng::ui::TouchEventType::Began || !button || button->getName() != kButtonName) return;
  const float w = _visibleSize.width;
  AudioManager::playEffect(kClickSound);
  _phase = Phase::Driving;
  _truck->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.f),
       // A pressed button that no longer answers does not stay on the roof.
       call([button] { button->setVisible(false); }), eng::DelayTime::create(1.f), call([this] { setRotate(); }), eng::MoveBy::create(3.f, {w, 0}),
       eng::DelayTime::create(0.1f), call([this, w] { _truck->setPositionX(inRootSpace({-w / 2, 0}).x); }),
       eng::DelayTime::create(0.3f), call([this] { gotoMarket(); })}));
  button->setTouchEnabled(false);
  if (eng::Node* hint = _truck->getChildByName(kHintName)) hint->removeFromParent();
}

void Truck::gotoMarket() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  _stall->runAction(eng::FadeIn::create(0.3f));
  _ground->runAction(eng::Sequence::create({eng::FadeOut::create(0.3f), eng::DelayTime::create(0.1f), eng::RemoveSelf::create()}));
  // The goods on the bed answer once the truck stands at the stall; while
  // it drives they ride along untouched.
  _truck->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), call([this] { setRotate(); }),
                                           eng::MoveTo::create(3.f, inRootSpace({w / 2.7f, h / 4})),
                                           eng::DelayTime::create(0.1f), call([this] { wheelControl(); }),
                                           call([this] { openUnloading(); })}));
  _listGoods.clear();
  for (auto it = kGoodNames.rbegin(); it != kGoodNames.rend(); ++it)
    _listGoods.push_back(dynamic_cast<eng::Sprite*>(_stall->getChildByName(*it)));
}

void Truck::openUnloading() {
  _phase = Phase::Unloading;
  _unloadListener = eng::EventListenerTouchOneByOne::create();
  _unloadListener->setSwallowTouches(true);
  _unloadListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onUnloadBegan(touch, event); };
  _unloadListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onUnloadMoved(touch, event); };
  _unloadListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onUnloadEnded(touch, event); };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (auto it = kGoodNames.rbegin(); it != kGoodNames.rend(); ++it)
    dispatcher->addEventListenerWithSceneGraphPriority(_unloadListener->clone(), _truck->getChildByName(*it));
}

void Truck::isWin() {
  _gameWon = true;
  _phase = Phase::Won;
  AudioManager::playEffect(kRightSound);
  eng::log("WIN");
  _root->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(1.5f), call([this] { ranEndParticle(); })})));
  _root->runAction(eng::Sequence::create({eng::DelayTime::create(7.f), call([this] { controlEndGame(); })}));
}

void Truck::ranEndParticle() { construction::dropEndBursts(this, _visibleSize, _particle, _particle2); }

void Truck::controlEndGame() {
  _root->stopAllActions();
  AudioManager::getInstance()->createEndGame(this);
}

std::unique_ptr<ChildScript> Truck::createChildScript() { return std::make_unique<TruckChildScript>(*this); }

void Truck::update(float dt) {
  if (_startWheels) {
    eng::log("_listWeel.size(): %i", static_cast<int>(_listWeel.size()));
    construction::turnWheels(_listWeel, 150.f, 0.3f);
    _startWheels = false;
  }
  _strip.scroll(dt);
}
