/*
 * Runs the game as a step counter driven by a flag: update does nothing until _nextStep is raised,
 * then advances _step once and starts what that step needs. Steps 0 to 10 index the ingredient and
 * percent lists, -1 is the arrival and 11 the end. Drives and table slides are timed actions whose
 * closing callbacks set the flags, so _atBuilding stays false while the truck is under way. Node
 * pointers are borrowed from the loaded scene, and _sound holds the handle of the current loop.
 */
#include "game/games/construction/ConcreteMixerTruck.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/EndBursts.h"
#include "game/games/construction/ConcreteMixerTruckScript.h"
#include "game/games/construction/ConcreteMixerTruckSetup.h"
#include "game/games/construction/ConstructionScenery.h"

using namespace concrete_mixer;

using construction::call;

// Steps 0 to 2 give building 0, 3 to 7 give 1 and 8 to 10 give 2. These limits must agree with
// finishesBuilding, the two drives in update and the lists in the header.
int ConcreteMixerTruck::buildingOfStep(int step) { return step <= 2 ? 0 : step <= 7 ? 1 : 2; }

// These are the three steps whose entry in kListPercent is 100.
bool ConcreteMixerTruck::finishesBuilding(int step) { return step == 2 || step == 7 || step == 10; }

bool ConcreteMixerTruck::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  AudioManager::getInstance()->createHomeBtn(this);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // Stops what an earlier scene left playing; it has to come before the music starts, or it would
  // silence that too.
  audio->stopAll();
  audio->play2d(kMusic, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());
  // Updates are scheduled only after the scene is complete, so update never meets a null table or
  // truck.
  if (!concreteMixerTruckGame()) return false;
  scheduleUpdate();
  return true;
}

bool ConcreteMixerTruck::concreteMixerTruckGame() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  AudioManager::strVehicleChoose = "ConcreteMixerTruck";
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "ConcreteMixerTruck");
  if (!_root) return false;

  const SceneNodes nodes = findSceneNodes(_root);
  if (!nodes.complete()) return false;
  _tableChoose = nodes.table;
  _nodeMap = nodes.map;
  _truck = nodes.truck;
  _drum = nodes.drum;
  _bars = nodes.bars;
  _wheels = nodes.wheels;

  _tableChoose->setTouchEnabled(false);
  _tableChoose->setClippingEnabled(true);
  // The table waits kTableRise above its place in the scene, and lowerTable brings it down by the
  // same amount.
  _tableChoose->setPositionY(_tableChoose->getPositionY() + kTableRise);
  for (eng::ui::LoadingBar* bar : _bars) bar->setPercent(0);

  _concrete = eng::ParticleSystem::create(kConcreteParticles);
  if (_concrete) {
    _concrete->setBlendAdditive(false);
    // The stream is a child of the truck and starts stopped, at the position of the scene's pour
    // node.
    _concrete->setPosition(nodes.pour->getPosition());
    _concrete->stopSystem();
    _truck->addChild(_concrete, 1);
  } else {
    eng::log("ConcreteMixerTruck: no particles %s; the concrete pours unseen", kConcreteParticles);
  }

  // The sky sits at the screen's centre, which is the root's own centre
  // (the root is centred on the screen), and covers the screen keeping
  // its shape.
  nodes.background->setPosition(_root->convertToNodeSpace(convertToWorldSpace({w / 2, h / 2})));
  const eng::Size backdrop = nodes.background->getContentSize();
  // The larger ratio wins, so no edge is left bare. A 1000 by 600 picture on a 1600 by 900 screen
  // gets 1.6 from 1.6 and 1.5, and becomes 1600 by 960.
  if (backdrop.width > 0 && backdrop.height > 0)
    nodes.background->setScale(std::max(w / backdrop.width, h / backdrop.height));

  _tool = eng::Sprite::create(ingredientPicture("Red"));
  // An empty sprite stands in for a picture that cannot be loaded, so _tool is not null in the
  // lines below.
  if (!_tool) _tool = eng::Sprite::create();
  _tool->setPosition(w / 2, -h);
  addChild(_tool, 100);

  // Buttons on all pages share one listener and are collected in page order. Only direct children
  // of a page are looked at.
  for (size_t page = 0; page < _tableChoose->getPageCount(); ++page)
    for (const auto& child : _tableChoose->getPage(page)->getChildren())
      if (auto* button = dynamic_cast<eng::ui::Button*>(child.get())) {
        eng::log("_listBtnFruit: %s", button->getName().c_str());
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { buttonListener(sender, type); });
        _listBtnFruit.push_back(button);
      }

  createSpineGuide();
  // Makes the first update raise _step from -2 to -1, which starts the arrival.
  _nextStep = true;
  return true;
}

// Gives null for a page outside the table, for a colour not on that page and for a child of that
// name that is no button, so callers must test the result.
eng::ui::Button* ConcreteMixerTruck::buttonOnPage(int page, const std::string& color) const {
  if (!_tableChoose || page < 0 || static_cast<size_t>(page) >= _tableChoose->getPageCount()) return nullptr;
  for (const auto& child : _tableChoose->getPage(static_cast<size_t>(page))->getChildren())
    if (child->getName() == color) return dynamic_cast<eng::ui::Button*>(child.get());
  return nullptr;
}

int ConcreteMixerTruck::shownPage() const {
  return _tableChoose ? std::max(0, _tableChoose->getCurrentPageIndex()) : 0;
}

void ConcreteMixerTruck::createSpineGuide() {
  _rabbit = eng::SkeletonAnimation::createWithJsonFile(kRabbitJson, kRabbitAtlas, 0.7f);
  // A skeleton that cannot be read comes back empty (logged by the loader):
  // the bubble then stands alone.
  _rabbit->setSkin("rabbit_o");
  _rabbit->setAnimation(0, "idle", true);
  _rabbit->setPosition(-200, _truck->getPositionY() - 5);
  _rabbit->setName("rabit");
  _root->addChild(_rabbit, 100);

  eng::RefPtr<eng::Sprite> bubble = eng::Sprite::create(kBubblePicture);
  if (!bubble) bubble = eng::Sprite::create();
  bubble->setScale(0.7f);
  bubble->setPosition(90, 210);
  bubble->setOpacity(0);
  // Lets the icon fade together with the bubble, since the fades run on the bubble alone.
  bubble->setCascadeOpacityEnabled(true);
  _rabbit->addChild(bubble, 1);
  _bubble = bubble.get();
  eng::RefPtr<eng::Sprite> icon = eng::Sprite::create(kBuildingIcons[0]);
  if (!icon) icon = eng::Sprite::create();
  icon->setPosition(100, 135);
  _bubble->addChild(icon);
  _bubbleIcon = icon.get();
  _bubble->runAction(eng::Sequence::create({eng::FadeIn::create(0.1f), eng::DelayTime::create(8.f),
                                            eng::FadeOut::create(0.2f), eng::FadeIn::create(0.5f)}));
}

void ConcreteMixerTruck::controlSpineguide(float x) {
  _rabbit->setAnimation(0, "walk", true);
  // The walk lasts two seconds and idle follows 0.1 seconds later. The bending loop below first
  // acts after ten seconds, so it does not cut into the walk.
  _rabbit->runAction(eng::Sequence::create({eng::MoveTo::create(2.f, {x, _truck->getPositionY() - 5}),
                                            eng::DelayTime::create(0.1f),
                                            call([this] { _rabbit->setAnimation(0, "idle", true); })}));
  // One bending loop at a time: a second would flip the rabbit between
  // its poses every few seconds.
  _rabbit->stopActionByTag(kRabbitLoopTag);
  eng::RefPtr<eng::Action> loop = eng::RepeatForever::create(eng::Sequence::create(
      {eng::DelayTime::create(10.f), call([this] { _rabbit->setAnimation(0, "bend", true); }),
       eng::DelayTime::create(4.f), call([this] { _rabbit->setAnimation(0, "idle", true); })}));
  loop->setTag(kRabbitLoopTag);
  _rabbit->runAction(loop);
}

void ConcreteMixerTruck::activeSpineGuide(const std::string& icon) {
  // The bubble shows for eight seconds, blinks out briefly and comes back, and it stays visible
  // when the sequence ends.
  _bubble->runAction(eng::Sequence::create({eng::FadeIn::create(0.1f), eng::DelayTime::create(8.f),
                                            eng::FadeOut::create(0.2f), eng::FadeIn::create(0.5f)}));
  _bubbleIcon->setTexture(icon);
}

int ConcreteMixerTruck::playSound(const char* file, bool loop) {
  // With the speaker off the sound still plays, at volume 0, so the caller gets a handle to stop
  // either way.
  return eng::AudioEngine::getInstance()->play2d(file, loop, AudioManager::bSpeaker ? 1.f : 0.f);
}

void ConcreteMixerTruck::rotatewheel() {
  for (eng::Node* wheel : _wheels) wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
  // Any earlier loop is ended before _sound takes the new handle, so drive loops cannot pile up.
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(kDriveSound, true);
}

void ConcreteMixerTruck::stopWheel() {
  // The turning repeats forever and ends only by being stopped. This stops every action on the
  // wheels, not just the rotation.
  for (eng::Node* wheel : _wheels) wheel->stopAllActions();
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = -1;
}

void ConcreteMixerTruck::update(float /*dt*/) {
  if (!_nextStep) return;
  // Cleared before the step runs, so a raise made during the step is kept for the next update.
  _nextStep = false;
  ++_step;
  eng::log("_______________TURN %i", _step);
  switch (_step) {
    case -1:
      arrive();
      break;
    // Steps 3 and 8 are both a drive and the wait for an ingredient: _step already points at the
    // new building's first colour, and the drive does not raise _nextStep.
    case 3:
      driveToBuilding(1, 200.f, kBuildingIcons[1]);
      break;
    case 8:
      driveToBuilding(2, 105.f, kBuildingIcons[2]);
      break;
    // _step is now 11, one past the last list index, so nothing may read the lists with it.
    case kStepCount:
      winGame();
      unscheduleUpdate();
      break;
    default:  // the game waits for the ingredient kListColor[_step]
      break;
  }
}

// Drops count only once the table has settled, delay plus 0.8 seconds after the call. The move is
// relative, so the table must be up beforehand or it would sink too far.
void ConcreteMixerTruck::lowerTable(float delay) {
  _tableChoose->runAction(eng::Sequence::create(
      {eng::DelayTime::create(delay),
       eng::EaseElasticInOut::create(eng::MoveBy::create(0.4f, {0, -kTableRise}), 0.6f), eng::DelayTime::create(0.4f),
       call([this] { _atBuilding = true; })}));
}

// The 1.8 seconds before the hint match lowerTable(1.f), which takes 1 + 0.4 + 0.4, so the hand
// appears when the table is down.
void ConcreteMixerTruck::arrive() {
  rotatewheel();
  _truck->runAction(eng::Sequence::create({eng::MoveTo::create(3.5f, kTruckStop), call([this] {
                                             stopWheel();
                                             _nextStep = true;
                                             controlSpineguide(120.f);
                                             lowerTable(1.f);
                                           }),
                                           eng::DelayTime::create(1.8f), call([this] { showFirstDrop(); })}));
}

void ConcreteMixerTruck::showFirstDrop() {
  eng::ui::Button* first = buttonOnPage(0, kListColor[0]);
  if (!first) return;
  // The button and the drum have different parents, so both centres are converted to this layer's
  // coordinates before the hand moves between them.
  const auto centre = [this](const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return convertToNodeSpace(node->convertToWorldSpace({size.width / 2, size.height / 2}));
  };
  AudioManager::getInstance()->guideMove(centre(first), centre(_drum), this);
}

void ConcreteMixerTruck::driveToBuilding(int page, float rabbitX, const std::string& icon) {
  const float w = _visibleSize.width;
  _atBuilding = false;
  rotatewheel();
  controlSpineguide(-150.f);
  // The map slides left by one screen width while the wheels turn, which gives the impression of
  // driving. The icon name is captured by value because the callback runs five seconds after this
  // function has returned.
  _nodeMap->runAction(eng::Sequence::create({eng::MoveBy::create(5.f, {-w, 0}), call([this, page, rabbitX, icon] {
                                               stopWheel();
                                               // The page is changed before the table comes down,
                                               // so the child sees only the new building's
                                               // ingredients.
                                               _tableChoose->setCurrentPageIndex(page);
                                               lowerTable(0.f);
                                               controlSpineguide(rabbitX);
                                               activeSpineGuide(icon);
                                             })}));
}

void ConcreteMixerTruck::ranEndParticle(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  auto point = [](float extent) {
    // Keeps a burst 50 units from the edges: an extent of 400 gives 50 to 350. For 80 the upper
    // limit would be 30, so it is lifted to 50 and the result is always 50.
    return static_cast<float>(eng::randomInt(50, std::max(50, static_cast<int>(extent) - 50)));
  };
  const eng::Vec2 first{point(size.width), point(size.height)};
  const eng::Vec2 second{point(size.width), point(size.height)};
  const int g1 = eng::randomInt(1, 1200), g2 = eng::randomInt(1, 1200);
  // The previous pair is taken off its parent before the slots are refilled, so calls in quick
  // succession do not pile up bursts.
  for (eng::RefPtr<eng::ParticleSystem>* slot : {&_particle, &_particle2})
    if (*slot) (*slot)->removeFromParent();
  _particle = eng::ParticleSystem::create(EndBursts::kBurstFile);
  _particle2 = eng::ParticleSystem::create(EndBursts::kBurstFile);
  if (_particle) {
    // Each burst gets its own downward pull between 1 and 1200, so the two fall at different
    // speeds.
    _particle->setGravity({0, static_cast<float>(-g1)});
    _particle->setPosition(first);
    node->addChild(_particle, EndBursts::kBurstZ);
  }
  if (_particle2) {
    _particle2->setGravity({0, static_cast<float>(-g2)});
    _particle2->setPosition(second);
    node->addChild(_particle2, EndBursts::kBurstZ);
  }
}

void ConcreteMixerTruck::winGame() {
  const float h = _visibleSize.height;
  _atBuilding = false;
  // Moving up by the full screen height takes the table away, while the end layer waits two
  // seconds.
  _tableChoose->runAction(eng::EaseElasticInOut::create(eng::MoveBy::create(0.3f, {0, h}), 0.8f));
  _root->runAction(eng::Sequence::create(
      {eng::DelayTime::create(2.f), call([this] { AudioManager::getInstance()->createEndGame(this); })}));
}

std::unique_ptr<ChildScript> ConcreteMixerTruck::createChildScript() { return makeConcreteMixerTruckScript(*this); }
