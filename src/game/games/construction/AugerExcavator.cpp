/*
 * Runs the auger excavator game as a chain of numbered steps: driving to three holes and drilling
 * them, then planting, watering, fertilising, guarding and picking. Setup loads the scene
 * document, looks up its nodes and picks one of two sets of trees; if a needed node is missing,
 * init fails. After that, update runs one step whenever _nextStep is true and moves _step on. So
 * _step names the step to come, and stage reads it that way to tell where the game stands.
 */
#include "game/games/construction/AugerExcavator.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/AugerExcavatorChildScript.h"
#include "game/games/construction/AugerExcavatorContent.h"
#include "game/games/construction/ConstructionScenery.h"

using namespace auger;

bool AugerExcavator::init() {
  _visibleSize = eng::Director::getInstance()->getVisibleSize();
  eng::seedRandomFromClock();
  construction::openGameScene(this, kMusic);
  // On failure this returns before scheduleUpdate, so no steps are started with nodes missing.
  if (!augerExcavatorGame()) return false;
  _nextStep = true;
  scheduleUpdate();
  return true;
}

int AugerExcavator::playSound(const char* file, bool loop) {
  // With the speaker off the sound still plays, at volume 0, so the caller gets the engine's
  // result either way.
  return eng::AudioEngine::getInstance()->play2d(file, loop, AudioManager::bSpeaker ? 1.f : 0.f);
}

eng::Node* AugerExcavator::child(eng::Node* parent, const std::string& name) const {
  return construction::childNamed(parent, name, "AugerExcavator", kSceneFile);
}

bool AugerExcavator::augerExcavatorGame() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  AudioManager::strVehicleChoose = "AugerExcavator";
  _root = construction::addDocument(this, kSceneFile, kRootTag, _visibleSize, "AugerExcavator");
  if (!_root) return false;
  _timeline = eng::SceneDocument::loadTimeline(kSceneFile);
  if (!_timeline) {
    eng::log("AugerExcavator: cannot build the timeline of %s", kSceneFile);
    return false;
  }
  if (!lookUpNodes(_root)) return false;

  _drillArm->setLocalZOrder(-1);
  if (eng::Node* rim = child(_basket, "basket_up")) rim->setLocalZOrder(10);

  const float tableHeight = _tableChoose->getContentSize().height;
  // The table waits above the screen: if it is 200 high, it is placed 120 over the top edge. The
  // point is converted because the table's place is given in _root's space, which may differ from
  // this layer's.
  _tableChoose->setPosition(_root->convertToNodeSpace(convertToWorldSpace({w / 2, h + 0.6f * tableHeight})));

  _clock->setOpacity(0);
  _labelTime->setString(clockText(kGuardSeconds));
  for (eng::Node* hole : _listHole) hole->setOpacity(0);

  if (eng::Node* backdrop = child(_root, "Bg")) {
    const eng::Size size = backdrop->getContentSize();
    backdrop->setPosition(_root->convertToNodeSpace(convertToWorldSpace({w / 2, h / 2})));
    // It covers the screen keeping its shape, whatever the screen's height.
    if (size.width > 0 && size.height > 0) backdrop->setScale(std::max(w / size.width, h / size.height));
  }

  _tool = eng::Sprite::create(kToolFirstPicture);
  _tool->setPosition(w / 2, -h);
  addChild(_tool, 100);

  chooseTreeKinds();

  _emitter = eng::ParticleSystem::create(kShineParticles);
  _emitter->setName("_emitter");
  _emitter->stopSystem();
  _emitter->setPosition(-1000, 0);
  addChild(_emitter, 500);
  return true;
}

// Returns false if a node the game works with is missing or, where it is cast, of the wrong type;
// only the wheels may be absent. Holes, dots and trees are pushed together, so one index means the
// same hole in all three lists.
bool AugerExcavator::lookUpNodes(eng::Node* root) {
  _auger = child(root, "Auger");
  _drillShaft = child(_auger, "trucKhoan");
  _drillArm = child(_drillShaft, "canKhoan");
  _drillBit = dynamic_cast<eng::Sprite*>(child(_drillArm, "khoan"));
  _basket = child(root, "basket");
  _tableChoose = child(root, "tableChoose");
  _clock = child(root, "clock");
  _labelTime = dynamic_cast<eng::ui::TextBMFont*>(child(_clock, "BMFtime"));
  if (!_auger || !_drillShaft || !_drillArm || !_drillBit || !_basket || !_tableChoose || !_clock || !_labelTime)
    return false;
  for (const char* name : kWheelNames)
    if (eng::Node* wheel = _auger->getChildByName(name)) _listWheel.push_back(wheel);
  for (const char* name : {"ho1", "ho2", "ho3"}) {
    eng::Node* hole = child(root, name);
    eng::Node* dot = child(hole, "cham");
    auto* tree = dynamic_cast<eng::Sprite*>(child(hole, "tree"));
    if (!hole || !dot || !tree) return false;
    _listHole.push_back(hole);
    _listDot.push_back(dot);
    _listTree.push_back(tree);
  }
  for (const char* name : {"cay10", "cay20", "cay30"}) {
    auto* button = dynamic_cast<eng::ui::Button*>(child(_tableChoose, name));
    if (!button) return false;
    _listTreeButton.push_back(button);
  }
  return child(_tableChoose, "binhnuoc") && child(_tableChoose, "phanbon");
}

void AugerExcavator::chooseTreeKinds() {
  AudioManager::iAugerMode = eng::randomInt(1, 2);
  const TreeMode& mode = treeMode(AudioManager::iAugerMode);
  _treeName1 = mode.trees[0].name;
  _treeName2 = mode.trees[1].name;
  _treeName3 = mode.trees[2].name;
  for (size_t i = 0; i < _listTreeButton.size(); ++i) {
    eng::ui::Button* button = _listTreeButton[i];
    // Each button holds the pictures of both modes; the other mode's hides.
    if (eng::Node* other = button->getChildByName(treeMode(3 - AudioManager::iAugerMode).trees[i].name))
      other->setVisible(false);
    // From here the button no longer answers to its scene name, such as cay10, so lookUpNodes has
    // to come first.
    button->setName(mode.trees[i].name);
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { buttonListener(sender, type); });
  }
}

// Gives the first of the two tool buttons that is visible, enabled and open to touch, or null when
// neither is.
eng::ui::Button* AugerExcavator::activeToolButton() const {
  for (const char* name : {"binhnuoc", "phanbon"}) {
    auto* button = dynamic_cast<eng::ui::Button*>(_tableChoose->getChildByName(name));
    if (button && button->isVisible() && button->isTouchEnabled() && button->isEnabled()) return button;
  }
  return nullptr;
}

eng::Sprite* AugerExcavator::crownOf(size_t tree) const {
  return tree < _listTree.size() ? dynamic_cast<eng::Sprite*>(_listTree[tree]->getChildByName("leaf")) : nullptr;
}

AugerExcavator::Stage AugerExcavator::stage() const {
  if (_won) return Stage::Won;
  // _step is already one ahead of the step that ran last: during the first drive it is 1. Values 1
  // to 3 cover both the drive to a hole and the drilling there, and _drillReady tells which.
  switch (_step) {
    case 0:
      return Stage::Driving;
    case 1:
    case 2:
    case 3:
      return _drillReady ? Stage::Drilling : Stage::Driving;
    case 4:
      return _tableCalled ? Stage::Planting : Stage::Driving;
    case 5:
      return Stage::Watering;
    case 6:
      return Stage::Fertilising;
    case 7:
      return Stage::Guarding;
    default:
      return Stage::Picking;
  }
}

void AugerExcavator::update(float) {
  if (!_nextStep) return;
  // Cleared before the step runs, so that the flag is kept if the step raises it again while
  // running.
  _nextStep = false;
  runStep(_step++);
}

void AugerExcavator::runStep(int step) {
  switch (step) {
    case 0:
      // The stops are taken in order, but the holes from the last in the list to the first: stop 0
      // belongs to ho3.
      driveTo(kDrillStops[0], 5.f, _listHole[2], true);
      break;
    case 1:
      driveTo(kDrillStops[1], 1.f, _listHole[1], true);
      break;
    case 2:
      driveTo(kDrillStops[2], 1.f, _listHole[0], true);
      break;
    case 3:
      driveTo(kParkedStop, 1.f, nullptr, false);
      break;
    case 4:
      wateringTree();
      _tableChoose->setOpacity(255);
      break;
    case 5:
      _tableChoose->setOpacity(255);
      manureTree();
      break;
    case 6:
      _tableChoose->setVisible(false);
      activeTime();
      break;
    case 7:
      eng::log("PICKING FRUIT NOW _>");
      break;
    default:
      break;
  }
}

void AugerExcavator::parkTool() { _tool->setPosition(_visibleSize.width / 2, -_visibleSize.height); }

void AugerExcavator::activeGuide(eng::Node* node) {
  if (!node) return;
  eng::RefPtr<eng::Sprite> guide = eng::Sprite::create(kGuidePicture);
  guide->setGlobalZOrder(2);
  const eng::Size size = node->getContentSize();
  guide->setPosition(size.width / 2, size.height - 40);
  node->addChild(guide, 1);
  // The five fades take 1 s and the pause 0.1 s; then the guide removes itself from the node.
  guide->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f),
                                          eng::FadeIn::create(0.2f), eng::FadeOut::create(0.2f),
                                          eng::DelayTime::create(0.1f), eng::RemoveSelf::create()}));
}

void AugerExcavator::winGame() {
  // A second call must not open another end layer.
  if (_won) return;
  _won = true;
  eng::AudioEngine::getInstance()->stop(_sound);
  AudioManager::getInstance()->createEndGame(this);
}

std::unique_ptr<ChildScript> AugerExcavator::createChildScript() {
  return std::make_unique<AugerExcavatorChildScript>(*this);
}
