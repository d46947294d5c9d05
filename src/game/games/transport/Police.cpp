/*
 * Sets up the police chase and runs its first turn. Three transparent touch areas carry
 * everything: the rear door area holds the car's skeleton and the front door, and the fox area
 * holds the fox. Actions on an area move it through the street while its skeleton plays animations
 * in place, so the two are kept together by matching times. Progress is held in flags and in the
 * fox area's name, which the touch handling and the scripted child read. The touch listener must
 * exist before the areas, and the skeletons and areas must be made before they are named, placed
 * and joined.
 */
#include "game/games/transport/Police.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/RescueKit.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;
using eng::Vec2;

namespace {

constexpr const char* kMusic = "Music/BgMusic/musicPoliceTruckTrain.mp3";
constexpr const char* kAreaPicture = "SmallGame/Loader/SandTruck2.png";
constexpr const char* kRunSound = "Music/Police/PoliceRun.mp3";
constexpr const char* kBrakeSound = "Music/Police/Brake.mp3";
constexpr const char* kThiefSound = "Music/Police/ThreadRun.mp3";

eng::RefPtr<eng::SkeletonAnimation> loadSkeleton(const char* name) {
  const std::string base = std::string("SmallGame/Police/") + name;
  return eng::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
}

}  // namespace

eng::RefPtr<eng::Scene> Police::createScene() {
  return SceneFactory::createScene<Police>(eng::PhysicsWorld::createScene());
}

eng::Node* Police::rootChild(const char* name) const {
  eng::Node* node = _root->getChildByName(name);
  if (!node) eng::log("Police: the scene has no node %s", name);
  return node;
}

bool Police::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();

  // Made before policeGame, because makeArea clones this listener for each touch area.
  _touchListener = rescue::makeTouchListener([this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                                              [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); });
  rescue::openGameLayer(this, kMusic);

  // Without the scene document, init fails before updates are scheduled, so update never runs with
  // a null _policeCar.
  if (!policeGame()) return false;
  scheduleUpdate();
  return true;
}

bool Police::policeGame() {
  AudioManager::strVehicleChoose = "Police";
  const float w = _visibleSize.width, h = _visibleSize.height;
  _world = eng::Node::create();
  addChild(_world);
  const std::string file = rescue::sceneFileOf(kSceneFile, AudioManager::strVehicleChoose);
  eng::RefPtr<eng::Node> root = eng::SceneDocument::load(file);
  if (!root) {
    eng::log("Police: cannot build %s; no game", file.c_str());
    return false;
  }
  _root = root;
  _root->setPosition(w / 2, h / 2);
  _root->setAnchorPoint({0.5f, 0.5f});
  _root->setTag(kRootTag);
  _world->addChild(root);

  // The backgrounds fill the screen's height wherever they stand.
  const float middleY = _root->convertToNodeSpace({w / 2, h / 2}).y;
  if (eng::Node* bg = rootChild("Bg")) {
    const eng::Size& size = bg->getContentSize();
    if (size.width > 0 && size.height > 0) {
      const float sx = w / size.width, sy = h / size.height;
      for (const char* name : {"Bg", "Bg2", "Bg3"})
        if (eng::Node* picture = rootChild(name)) {
          // All three pictures take the factors worked out from Bg's size. Only their y is
          // changed; each keeps its own x along the street.
          picture->setScale(sx, sy);
          picture->setPositionY(middleY);
        }
    }
  }

  _stage = dynamic_cast<eng::Sprite*>(rootChild("Sprite_4"));
  // Taken once, before the camera moves _world. The car, the fox and later the escort are all
  // placed from this fixed point, so it must not be worked out again after scrolling.
  if (_stage) _stagePos = _root->convertToWorldSpace(_stage->getPosition());
  const int r = eng::randomInt(50, 200);

  buildSkeletons();
  buildAreas();

  eng::Sprite* car = getArea(kRearDoor);
  eng::Sprite* fox = getArea(kFoxArea);
  auto mark = eng::Sprite::create("SmallGame/Police/Img/41947.png");
  const eng::Size& foxSize = fox->getContentSize();
  // This point is in the fox area's own space, which is why the guide below is given the area
  // along with it.
  const Vec2 markAt(foxSize.width / 2 - 20, foxSize.height / 2 + 20);
  mark->setPosition(markAt);
  fox->addChild(mark);
  auto turn = [](float scale, float angle) {
    return eng::Spawn::create({eng::ScaleBy::create(0.4f, scale), eng::RotateBy::create(0.7f, angle)});
  };
  // ScaleBy multiplies, so the mark ends at 1.5 * 1.4 * 1.1 = 2.31 times its size, turned by 90
  // degrees in all. Each turn lasts 0.7 s, the longer of its two parts. The last fade leaves the
  // mark unseen but still a child of the fox area.
  mark->runAction(Sequence::create({turn(1.5f, 90), turn(1.4f, -90), turn(1.1f, 90), DelayTime::create(0.2f),
                                    eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f), DelayTime::create(0.2f),
                                    eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f), DelayTime::create(0.2f),
                                    eng::FadeOut::create(0.1f)}));
  AudioManager::getInstance()->guideClick2(markAt, fox);

  car->setPosition(carStart());
  fox->setPosition(_stagePos.x + static_cast<float>(r), carStart().y);
  addListener();
  return true;
}

eng::Vec2 Police::carStart() const {
  const float stageHeight = _stage ? _stage->getContentSize().height : 0.f;
  // Half a screen left of the street's start: with a width of 1280, x is -640. The height is 0.7
  // of the stage picture above _stagePos, or _stagePos.y itself when there is no stage.
  return {-_visibleSize.width / 2, _stagePos.y + 0.7f * stageHeight};
}

void Police::buildSkeletons() {
  // The three touch areas are made here too, as the skeletons' carriers.
  auto car = loadSkeleton("pcar_anim");
  car->setSkin("default");
  auto fox = loadSkeleton("fox_run");
  fox->setSkin("fox_run");
  fox->runAction(eng::RepeatForever::create(Sequence::create(
      {eng::ScaleTo::create(0.5f, 0.95f), eng::ScaleTo::create(0.5f, 1.05f), eng::ScaleTo::create(0.5f, 1.f)})));
  // One idle about every three seconds. Each queued entry starts its delay
  // after the previous entry's start, so the gaps are given, not the times.
  fox->addAnimation(0, "idle", false, 1.3f);
  // By that rule the four idles start about 1.3, 4.3, 7.3 and 10.3 s in.
  for (int i = 0; i < 3; ++i) fox->addAnimation(0, "idle", false, 3.f);
  // Each skeleton rides on its touch area, which owns it.
  _listHit.clear();
  // The order of the list is the meaning of kFrontDoor, kRearDoor and kFoxArea, so all three must
  // be there before any is used by index.
  for (int i = 0; i < 3; ++i) _listHit.push_back(makeArea());
  _listHit[kRearDoor]->addChild(car, -1);
  _listHit[kFoxArea]->addChild(fox, -1);
  // Plain pointers: they hold only while the areas keep the skeletons as children.
  _policeCar = car;
  _fox = fox;
}

eng::RefPtr<eng::Sprite> Police::makeArea() const {
  auto area = eng::Sprite::create(kAreaPicture);
  // Transparent, yet the area keeps the picture's content size, from which the rubbing points and
  // the escort's height are worked out.
  area->setOpacity(0);
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener->clone(),
                                                                                            area);
  return area;
}

void Police::buildAreas() {
  const eng::RefPtr<eng::Sprite>& front = _listHit[kFrontDoor];
  const eng::RefPtr<eng::Sprite>& rear = _listHit[kRearDoor];
  const eng::RefPtr<eng::Sprite>& fox = _listHit[kFoxArea];
  _policeCar->setPosition(150, -90);
  // As a child of the rear door area, the front door travels with the car when that area is moved.
  // Its position below is therefore relative to the rear door.
  rear->addChild(front, -1);
  front->setName("CuaTruoc");
  // The front door answers only at the station, where the child opens it;
  // before, it would lie unseen under the fox and the car's button. (A node
  // that enters the scene resumes its listeners, so the pause comes then.)
  eng::Sprite* frontDoor = front;
  front->onEnterCallback = [this, frontDoor] {
    if (!_turn3On) eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(frontDoor);
  };
  front->setColor({0, 0, 0});
  front->setPosition(240, 70);
  _fox->setPosition(80, 0);
  rear->setName("CuaSau");
  // The name doubles as the fox's stage. It is "Fox" until the chase starts and "Fox_turn2" from
  // then on, and the scripted child chooses its next move by it.
  fox->setName("Fox");
  rear->setTag(kCarryTag);
  fox->setTag(kCarryTag);
  _world->addChild(rear, kAreaZ);
  _world->addChild(fox, kAreaZ);
}

// Null until the car has a child named btnXe, so callers must check.
eng::Node* Police::getCarButton() const { return _policeCar ? _policeCar->getChildByName("btnXe") : nullptr; }

bool Police::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

// --- turn one: the chase

void Police::startChase(eng::Node* foxArea) {
  const float w = _visibleSize.width, h = _visibleSize.height;
  AudioManager::playEffect("Music/click.mp3");
  // Ends the endless breathing from buildSkeletons, which would otherwise work on the same scale
  // as the bounce.
  _fox->stopAllActions();
  _fox->runAction(rescue::bounce());
  _fox->clearTracks();
  _fox->setAnimation(0, "idle", false);
  // The 3.5 s match the fox area's wait, so the legs start to run as the area starts to move.
  _fox->addAnimation(0, "run", true, 3.5f);
  foxArea->setName("Fox_turn2");

  auto sound = [](const char* file) { return CallFunc::create([file] { AudioManager::playEffect(file); }); };
  foxArea->runAction(Sequence::create({DelayTime::create(0.5f), sound(kRunSound), DelayTime::create(2.f),
                                       sound(kBrakeSound), DelayTime::create(0.1f), sound(kRunSound),
                                       DelayTime::create(3.5f), sound(kBrakeSound)}));
  eng::Sprite* car = getArea(kRearDoor);
  car->runAction(Sequence::create({DelayTime::create(1.5f), eng::MoveBy::create(2.f, {w / 1.3f, 0}),
                                   DelayTime::create(0.5f), eng::MoveBy::create(3.5f, {w - 100, 0}),
                                   CallFunc::create([this] { isTurn(); })}));
  // These delays add up to standing at 3.3 s, running again at 3.8 s and standing at 7 s, close to
  // the car's stops and start.
  _policeCar->setAnimation(0, "run1char", true);
  _policeCar->addAnimation(0, "stand1char", true, 3.3f);
  _policeCar->addAnimation(0, "run1char", true, 0.5f);
  _policeCar->addAnimation(0, "stand1char", true, 3.2f);
  foxArea->runAction(Sequence::create(
      {DelayTime::create(3.5f), CallFunc::create([this] { _thiefSoundId = rescue::playLoop(kThiefSound); }),
       eng::MoveBy::create(4.f, {w, 0}), CallFunc::create([this] { skinScare(); }), DelayTime::create(0.1f),
       CallFunc::create([this] { eng::AudioEngine::getInstance()->stop(_thiefSoundId); })}));
  // The camera is an action on _world that follows the car, so stopping _world's actions is what
  // frees the view later. The bounds start at x 0, which keeps the view from scrolling left of the
  // street while the car is still outside.
  _world->runAction(eng::Follow::create(car, eng::Rect(0, 0, 30 * w, h)));
}

void Police::skinScare() {
  _fox->clearTracks();
  // This stops only the skeleton's actions. The sequence that called this method runs on the fox
  // area, so it carries on and silences the running sound 0.1 s later.
  _fox->stopAllActions();
  _fox->setSkin("fox_scare");
  _fox->setAnimation(0, "scare", true);
  openArrow("muiten1", getArea(kRearDoor));
}

void Police::openArrow(const char* name, eng::Node* area) {
  auto arrow = eng::Sprite::create("SmallGame/Abulance/muiten.png");
  arrow->setPosition(0, arrow->getContentSize().height / 2);
  arrow->setScale(0.6f);
  arrow->setFlippedX(true);
  arrow->setName(name);
  area->addChild(arrow, 1);
  AudioManager::getInstance()->spArrowGUI(0, arrow, {30, 0});
}

void Police::update(float dt) {
  eng::Node::update(dt);
  // _doorsOpen is a request that is served once. It is cleared in the same update, or every frame
  // would queue another walk out of the car. The delay runs on the car's skeleton, so stopping
  // that node's actions within 1.5 s would cancel the step.
  if (!_doorsOpen) return;
  _policeCar->runAction(
      Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { sendThefToPoliceHose(); })}));
  _doorsOpen = false;
}
