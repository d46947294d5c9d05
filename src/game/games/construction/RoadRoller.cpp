/*
 * Runs a road-building game as a numbered chain of steps: a truck pours three lanes, then the
 * child holds a button to roll them, and this repeats for earth, stone and asphalt. update() runs
 * one step whenever _nextTurn is set; the step starts a scheduled tick that fills a lane's loading
 * bar, and when the bar is full the vehicle drives off and leaveLane sets _nextTurn again. Pouring
 * earth and stone drops an obstacle on each lane, which halts the roller when its front meets it.
 * _rollOpen, _blockedBy and the button's enabled state together decide whether the child can
 * drive.
 */
#include "game/games/construction/RoadRoller.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/ActionTimeline.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConstructionScenery.h"
#include "game/games/construction/RoadRollerChildScript.h"
#include "game/games/construction/RoadRollerContent.h"

using namespace roadroller;

using construction::call;

// With the speaker off the sound still plays, at volume 0, so callers get an id they can stop in
// either case.
int RoadRoller::playSound(const std::string& file, bool loop) {
  return eng::AudioEngine::getInstance()->play2d(file, loop, AudioManager::bSpeaker ? 1.f : 0.f);
}

// Updates are scheduled only after the scene is complete, so no step can run with a bar or vehicle
// missing.
bool RoadRoller::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  construction::openGameScene(this, kMusic);
  if (!roadRollerGame()) return false;
  scheduleUpdate();
  return true;
}

eng::Node* RoadRoller::child(eng::Node* parent, const std::string& name) const {
  return construction::childNamed(parent, name, "RoadRoller", kSceneFile);
}

// Gathers the conditions for a useful press: a lane waiting to be rolled, a button that answers,
// and no obstacle in the way.
bool RoadRoller::canDrive() const {
  return _rollOpen && _btnGo && _btnGo->isEnabled() && _btnGo->isVisible() && !_blockedBy;
}

// A tag outside the lanes gives 0 rather than reading past the array.
int RoadRoller::tapCount(int tag) const {
  return tag >= 0 && tag < kLaneCount ? _listTapCount[static_cast<size_t>(tag)] : 0;
}

// Builds the scene and fails if the root, a bar, a vehicle or the roller's front is missing. The
// backdrop, wheels, dust and cloud timeline are optional, and the game runs without them.
bool RoadRoller::roadRollerGame() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  AudioManager::strVehicleChoose = "RoadRoller";
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile(kRollerParts);
  frames->addSpriteFramesWithFile(kTruckParts);
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "RoadRoller");
  if (!_root) return false;

  // The backdrop covers the visible screen, whatever its shape, keeping its
  // own (the sun stays round); what does not fit bleeds off the edges.
  if (eng::Node* bg = child(_root, "Bg"); bg && bg->getContentSize().width > 0 && bg->getContentSize().height > 0) {
    bg->setPosition(_root->convertToNodeSpace(convertToWorldSpace({w / 2, h / 2})));
    // The larger ratio wins: an 800 by 600 picture on a 1000 by 500 screen scales by 1.25, not
    // 0.83, and 250 of its height spills over.
    bg->setScale(std::max(w / bg->getContentSize().width, h / bg->getContentSize().height));
  }

  for (int lane = 0; lane < kLaneCount; ++lane) {
    _pouredBars[static_cast<size_t>(lane)] = dynamic_cast<eng::ui::LoadingBar*>(child(_root, kPouredBarNames[lane]));
    _rolledBars[static_cast<size_t>(lane)] = dynamic_cast<eng::ui::LoadingBar*>(child(_root, kRolledBarNames[lane]));
  }
  for (auto* bar : {_pouredBars[0], _pouredBars[1], _pouredBars[2], _rolledBars[0], _rolledBars[1], _rolledBars[2]}) {
    if (!bar) return false;
    bar->setPercent(0);
    bar->setVisible(true);
  }

  _truck = dynamic_cast<eng::Sprite*>(child(_root, "XeTai"));
  _roller = dynamic_cast<eng::Sprite*>(child(_root, "XeLu"));
  if (!_truck || !_roller) return false;
  _truck->setCascadeOpacityEnabled(true);
  _roller->setCascadeOpacityEnabled(true);
  // This part, not the whole roller, is what rollTick tests against the obstacles.
  _rollerFront = child(_roller, "Sprite_1");
  if (!_rollerFront) return false;
  for (const char* name : kTruckWheelNames)
    if (eng::Node* wheel = child(_truck, name)) _truckWheels.push_back(wheel);
  for (const char* name : kRollerWheelNames)
    if (eng::Node* wheel = child(_roller, name)) _rollerWheels.push_back(wheel);

  if (eng::Node* bed = child(_truck, "Dump_Truck_1_40")) _dust = dynamic_cast<eng::ParticleSystem*>(child(bed, "Particle_1"));
  if (_dust) {
    setDustPicture(kEarthChips);
    _dust->setStartColor({1, 1, 1, 1});
    _dust->setScale(0.6f);
    _dust->setLife(0.6f);
  }
  _truck->setPosition(-380, 295);

  // The clouds drift on the document's timeline, round after round.
  if (eng::RefPtr<eng::ActionTimeline> timeline = eng::SceneDocument::loadTimeline(kSceneFile)) {
    _root->runAction(timeline);
    timeline->play(kCloudAnimation, true);
  }

  // Comes after the truck's wheels are collected, since it sets them turning, and asks for step 0,
  // which the first update() runs.
  dropLand();

  eng::RefPtr<eng::Sprite> pickaxe = eng::Sprite::create(kPickaxePicture);
  pickaxe->setPosition(w / 2, h - 300);
  pickaxe->setGlobalZOrder(3);
  pickaxe->setOpacity(0);
  addChild(pickaxe, 100);
  _pickaxe = pickaxe.get();
  return true;
}

void RoadRoller::dropLand() {
  for (eng::Node* wheel : _truckWheels)
    wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(kWheelTurnSeconds, 360)));
  _nextTurn = true;
}

// _turn has already moved on when a step runs: it is 1 during step 0. The flag is cleared after
// the step, so a request raised directly inside runStep would be lost; leaveLane raises it later,
// from an action.
void RoadRoller::update(float) {
  if (!_nextTurn) return;
  const int step = _turn++;
  runStep(step);
  eng::log("TURN %i", _turn);
  _nextTurn = false;
}

// Steps go in rounds of six, pours for lanes 0 to 2 and then rolls for lanes 0 to 2: earth is 0 to
// 5, stone 6 to 11, asphalt 12 to 17. Step 18 ends the game. The calls at the start of a pour or
// roll round switch the scene over before its first lane begins.
void RoadRoller::runStep(int step) {
  const eng::Vec2 pourExit{250, 0};
  auto pour = [&](int lane, bool noItem) {
    setLand(_truck, _pouredBars[static_cast<size_t>(lane)], kPourY[lane], 1.5f, pourExit, noItem);
  };
  auto lane22 = [this] { return _root->convertToWorldSpace(_rolledBars[1]->getPosition()); };
  switch (step) {
    case 0: case 1: case 2:
      pour(step, false);
      break;
    case 3:
      initListener();
      controlItemZoder();
      createBtnGo();
      // The button has just been created and nothing has disabled it, so it needs no delayed
      // enabling.
      openRoll(0, false);
      break;
    case 4: case 5: case 10: case 11: case 16: case 17:
      // Gives lanes 1 and 2 in each round: step 4 gives 4 - 3 = 1, step 11 gives 5 - 3 = 2, step
      // 16 gives 4 - 3 = 1.
      openRoll(step % 6 - 3, true);
      break;
    case 6:
      createStar(lane22());
      setTurnStone();
      pour(0, false);
      break;
    case 7: case 8:
      pour(step - 6, false);
      break;
    case 9:
      setTurnStone2();
      initListener();
      controlItemZoder();
      openRoll(0, true);
      break;
    case 12:
      createStar(lane22());
      setTurnAsphalt();
      // The asphalt pours pass true for noItem, so this round has no obstacles to tap away.
      pour(0, true);
      break;
    case 13: case 14:
      pour(step - 12, true);
      break;
    case 15:
      setTurnAsphalt2();
      openRoll(0, true);
      break;
    case 18:
      createStar(lane22());
      winGame();
      break;
    default:  // past the end: nothing but the log line
      break;
  }
}

// Only records which lane comes next and opens it; the bar does not move until driveTouched starts
// the roll. The values stay in members because the press comes later.
void RoadRoller::openRoll(int lane, bool enableLater) {
  _rollLane = lane;
  _rollBar = _rolledBars[static_cast<size_t>(lane)];
  _rollerY = kRollY[lane];
  _rollOpen = true;
  if (enableLater) enableDriveLater();
}

// --- the pour

void RoadRoller::setLand(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float y, float duration, eng::Vec2 offset,
                         bool noItem) {
  // A lane that should stay clear starts out as if its obstacle had already been dropped, so
  // pourTick never drops one.
  _itemDropped = noItem;
  vehicle->setPositionY(y);
  vehicle->runAction(eng::FadeIn::create(0.4f));
  _dropPercent = drawDropPercent();
  schedule([this, vehicle, bar, duration, offset](float) { pourTick(vehicle, bar, duration, offset); }, 0.01f,
           kPourKey);
}

// A whole number in [30, 90], away from the obstacles already on the road
// of this layer, so that no obstacle covers part of another one's target.
int RoadRoller::drawDropPercent() const {
  // Collects the whole percents that keep their distance and draws one of them evenly. An item's x
  // is turned back into a percent of its bar: x 500 on a bar 1000 wide is 50. Items without a
  // parent are ignored, and if nothing is free the full range is used, so a draw always succeeds.
  std::vector<int> free;
  for (int p = kDropMin; p <= kDropMax; ++p) {
    bool clear = true;
    for (eng::Sprite* item : _listItem)
      if (item->getParent() &&
          std::abs(static_cast<float>(p) - item->getPositionX() / item->getParent()->getContentSize().width * 100.f) <
              kDropSpacing)
        clear = false;
    if (clear) free.push_back(p);
  }
  if (free.empty()) return eng::randomInt(kDropMin, kDropMax);
  return free[static_cast<size_t>(eng::randomInt(0, static_cast<int>(free.size()) - 1))];
}

// One tick of the pour: the bar grows by kFillStep and the truck follows its edge, so at 40
// percent of a bar 1000 wide it stands at x = 400. The tick that reaches 100 unschedules itself
// and sends the truck away.
void RoadRoller::pourTick(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float duration, eng::Vec2 offset) {
  const float p = bar->getPercent() + kFillStep;
  // The comparison is strict, so the obstacle lands on the first tick past the drawn percent, at
  // the truck's actual place.
  if (p > static_cast<float>(_dropPercent) && !_itemDropped) dropObstacle(bar, p);
  bar->setPercent(p);
  if (p < 100.f) {
    vehicle->setPositionX(bar->getContentSize().width / 100.f * p);
    return;
  }
  unschedule(kPourKey);
  setDriveEnabled(false);
  setRollerWheelsTurning(true);
  eng::log("unLoad %f", static_cast<double>(p));
  leaveLane(vehicle, duration, offset);
}

void RoadRoller::dropObstacle(eng::ui::LoadingBar* bar, float percent) {
  // _turn is one ahead of the running step: earth pours see 1 to 3 and stone pours 7 to 9, so 7 is
  // the first stone value.
  const char* picture = _turn < 7 ? kEarthObstacle[0] : kStoneObstacle[0];
  eng::RefPtr<eng::Sprite> item = eng::Sprite::create(picture);
  // Set before the picture is checked, or a missing picture would be tried again on every
  // remaining tick.
  _itemDropped = true;
  // An obstacle with no picture could not be tapped away: the lane goes without.
  if (item->getContentSize().width <= 0 || item->getContentSize().height <= 0) {
    eng::log("RoadRoller: no picture %s; the lane has no obstacle", picture);
    return;
  }
  item->setPosition(bar->getContentSize().width / 100.f * percent, item->getContentSize().height / 2);
  item->setName(kObstacleName);
  // The obstacle becomes a child of the poured bar; rollTick relies on that parent to tell which
  // lane it lies on.
  bar->addChild(item, 1);
  _listItem.push_back(item.get());
  playSound(construction::kClickSound);
}

// Shared by both vehicles, and the link that keeps the chain going: the next step starts only when
// this sequence ends. That takes 0.3 + 1.5 + 0.1 = 1.9 seconds for the truck and 1.4 for the
// roller.
void RoadRoller::leaveLane(eng::Sprite* vehicle, float duration, eng::Vec2 offset) {
  vehicle->runAction(eng::Sequence::create({eng::FadeOut::create(0.3f), eng::MoveBy::create(duration, offset),
                                            eng::DelayTime::create(0.1f), call([this] { _nextTurn = true; })}));
}

// --- the roll

void RoadRoller::createBtnGo() {
  const float w = _visibleSize.width;
  eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create(kDrivePicture, kDrivePressedPicture);
  const eng::Size size = button->getContentSize();
  // Right of the road and above it on every screen shape, clear of the
  // obstacles and of the bottom edge where wrists rest.
  const float y = _root->convertToWorldSpace({0, kDriveButtonRootY}).y - convertToWorldSpace({0, 0}).y;
  // Starts below the screen: a button 200 high has its y at -400. It waits a second, then slides
  // up in 0.4.
  button->setPosition(w - size.width, size.height / 2 - 500);
  button->runAction(eng::Sequence::create({eng::DelayTime::create(1.f), eng::MoveTo::create(0.4f, {w - size.width, y})}));
  button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) { driveTouched(type); });
  button->setName(kDriveButtonName);
  addChild(button, 100);
  _btnGo = button.get();
}

// The button has no picture of its own for "not now": it fades back while
// it does not answer, so a child sees when to wait and when to tap a rock.
void RoadRoller::setDriveEnabled(bool enabled) {
  // The first three pours end before step 3 has created the button.
  if (!_btnGo) return;
  _btnGo->setEnabled(enabled);
  _btnGo->setOpacity(enabled ? 255 : kDriveWaitingOpacity);
}

void RoadRoller::enableDriveLater() {
  runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), call([this] {
                                     // The obstacle is checked when the delay ends, not when it
                                     // starts, so a roller blocked in between keeps its button
                                     // disabled.
                                     if (!_blockedBy) setDriveEnabled(true);
                                   })}));
}

void RoadRoller::driveTouched(eng::ui::TouchEventType type) {
  switch (type) {
    case eng::ui::TouchEventType::Began:
      // A full lane has nothing left to roll; its completion has run.
      if (!_rollOpen || _blockedBy || isRolling()) return;
      _driveHeld = true;
      setRollerWheelsTurning(true);
      setLandBtn(_roller, _rollBar, _rollerY, 1.f, {400, 0});
      eng::log("CLICK");
      eng::AudioEngine::getInstance()->stop(_driveSound);
      // The id is kept twice: stopDriving stops _driveSound on release, and rollTick stops _sound
      // when the lane is full.
      _sound = _driveSound = playSound(kDriveSound, true);
      break;
    case eng::ui::TouchEventType::Ended:
      eng::log("END");
      stopDriving();
      break;
    case eng::ui::TouchEventType::Cancelled:
      // Slid off, or the button was disabled or hidden under the finger:
      // the hold is over. A roll that has just finished keeps its wheels
      // turning for the drive away.
      if (_driveHeld) stopDriving();
      break;
    case eng::ui::TouchEventType::Moved:
      break;
  }
}

// The sound stops in any case, but the wheels stop only if a roll is still running; after a full
// lane they must keep turning while the roller leaves.
void RoadRoller::stopDriving() {
  _driveHeld = false;
  eng::AudioEngine::getInstance()->stop(_driveSound);
  if (!isRolling()) return;
  setRollerWheelsTurning(false);
  unschedule(kRollKey);
}

// Does not reset the bar, so a roll goes on where the last hold left it: let go at 42 percent, and
// the next press continues from 42.
void RoadRoller::setLandBtn(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float y, float duration, eng::Vec2 offset) {
  vehicle->setPositionY(y);
  vehicle->runAction(eng::FadeIn::create(0.4f));
  schedule([this, vehicle, bar, duration, offset](float) { rollTick(vehicle, bar, duration, offset); }, 0.01f,
           kRollKey);
}

// One tick of the roll, run only while the button is held. It advances the rolled bar and moves
// the roller with it, then closes the lane when the bar is full.
void RoadRoller::rollTick(eng::Sprite* vehicle, eng::ui::LoadingBar* bar, float duration, eng::Vec2 offset) {
  const float p = bar->getPercent() + kFillStep;
  bar->setPercent(p);
  // Only the obstacle of the lane being rolled stands in the way; the
  // others may reach over the lane in the picture.
  eng::Node* ownLane = _pouredBars[static_cast<size_t>(_rollLane)];
  AudioManager* audio = AudioManager::getInstance();
  for (eng::Sprite* item : _listItem) {
    if (item->getParent() == ownLane && item->getName() == kObstacleName && audio->nodeIntersectsNode(item, _rollerFront)) {
      pauseLu(item);
      activeGuide(item);
      // One obstacle is enough to halt the roller, so pauseLu and the guide run at most once per
      // tick.
      break;
    }
  }
  if (p < 100.f) {
    vehicle->setPositionX(bar->getContentSize().width / 100.f * p);
    return;
  }
  unschedule(kRollKey);
  // Closed before the roller drives off, so a press during the 1.4 seconds until the next step
  // starts nothing.
  _rollOpen = false;
  setDriveEnabled(false);
  setRollerWheelsTurning(true);
  eng::log("unLoad %f", static_cast<double>(p));
  eng::AudioEngine::getInstance()->stop(_sound);
  _sound = playSound(construction::kRightSound);
  leaveLane(vehicle, duration, offset);
}

// Can be called repeatedly: a wheel that already turns is left alone, since a second endless turn
// on top would double its speed. The tag lets the turning be stopped without touching the wheel's
// other actions.
void RoadRoller::setRollerWheelsTurning(bool turning) {
  for (eng::Node* wheel : _rollerWheels) {
    if (turning && wheel->getActionByTag(kWheelTurnTag)) continue;
    wheel->stopActionByTag(kWheelTurnTag);
    if (!turning) continue;
    eng::RefPtr<eng::Action> turn = eng::RepeatForever::create(eng::RotateBy::create(kWheelTurnSeconds, 360));
    turn->setTag(kWheelTurnTag);
    wheel->runAction(turn);
  }
}

std::unique_ptr<ChildScript> RoadRoller::createChildScript() { return std::make_unique<RoadRollerChildScript>(*this); }
