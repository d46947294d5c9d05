// Planting, watering and fertilising: the child drags a sapling onto each
// hole's mark, then the watering can over each tree until its crown has
// grown, then the fertiliser bag over each tree, which brings out its fruits.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/AugerExcavatorContent.h"
#include "game/games/construction/ConstructionScenery.h"

using namespace auger;
using construction::kRightSound;
using eng::ui::TouchEventType;

using construction::call;

namespace {

constexpr uint8_t kHeldButtonOpacity = 101;
// Watering adds this much opacity on each drag event over a tree. From 0 it takes 45 events to
// reach 225, the first value above kGrownOpacity, and the next event then finishes the tree.
constexpr int kGrowthPerMove = 5;
constexpr uint8_t kGrownOpacity = 220;  // a crown above this is full grown
// Stored as node tags and added up by doneTreeTags, so the stage ends at kSpoutDone times
// kHoleCount. A tree that is still waiting keeps the sum below that.
constexpr int kSpoutWaiting = 1, kSpoutDone = 2;
// Where the water leaves the can and the powder the bag, and the spot below
// the tool that must be over a tree (the tool's bottom-left corner is 0, 0).
constexpr eng::Vec2 kCanSpout{182, 46};
constexpr eng::Vec2 kBagSpout{180, 70};
constexpr eng::Vec2 kSpoutMarker{187, -72};
constexpr float kSaplingToolScale = 0.5f;

// The sum is computed as an int and capped before the cast: 253 gives 258 and so 255. Without the
// cap the cast would wrap it to 2 and the crown would nearly vanish.
uint8_t grown(uint8_t opacity) { return static_cast<uint8_t>(std::min(255, opacity + kGrowthPerMove)); }

}  // namespace

// The target is given in this layer's coordinates and goes through world space into _root's, so
// the root's own offset or scale does not shift it. With h = 1000 and a table 200 high the target
// height is 880.
void AugerExcavator::slideTableIn() {
  const float w = _visibleSize.width, h = _visibleSize.height;
  const float tableHeight = _tableChoose->getContentSize().height;
  _tableChoose->runAction(
      eng::MoveTo::create(1.f, _root->convertToNodeSpace(convertToWorldSpace({w / 2, h - 0.6f * tableHeight}))));
}

// The table is made transparent, not hidden or disabled, while the finger carries the tool. The
// tool's picture comes from the button's name, so that name must be one toolPicture knows.
void AugerExcavator::showTool(eng::ui::Button* button, float scale) {
  _tool->setTexture(toolPicture(button->getName()));
  _tool->setScale(scale);
  _tableChoose->setOpacity(0);
}

// Let go of what the finger carried: the tool parks, the table shows again.
void AugerExcavator::putToolBack(eng::ui::Button* button) {
  // Shared by planting, watering and fertilising. The particle check is needed because the water
  // is not created until wateringTree runs, after planting.
  parkTool();
  button->setOpacity(255);
  _tableChoose->setOpacity(255);
  if (_waterParticle) _waterParticle->stopSystem();
}

// --- planting

void AugerExcavator::buttonListener(eng::Ref* sender, TouchEventType type) {
  // Began shows the tool and Moved drags it; any other event type falls through to putToolBack at
  // the end, so a release and a cancelled touch are handled alike.
  auto* button = dynamic_cast<eng::ui::Button*>(sender);
  if (!button || _won) return;
  if (type == TouchEventType::Began) {
    eng::log("%s", button->getName().c_str());
    showTool(button, kSaplingToolScale);
    return;
  }
  if (type == TouchEventType::Moved) {
    button->setOpacity(kHeldButtonOpacity);
    _tool->setPosition(convertToNodeSpace(button->getTouchMovePosition()));
    AudioManager* audio = AudioManager::getInstance();
    for (size_t i = 0; i < _listDot.size(); ++i) {
      // A dot at kParkedX marks a hole that already has its tree, so it is skipped before the
      // overlap test.
      if (_listDot[i]->getPositionX() == kParkedX || !audio->nodeIntersectsNode(_listDot[i], _tool.get())) continue;
      plantInto(i, button);
      // At most one hole is filled per event. plantInto has already put the tool back and may have
      // ended the whole planting stage, so nothing further may be done with this drag.
      return;
    }
    return;
  }
  putToolBack(button);
}

// Fills one hole and, when it was the last, closes the planting stage. The tree takes over the
// button's name, which later selects its crown, roots and fruits and pairs it with its spout.
void AugerExcavator::plantInto(size_t hole, eng::ui::Button* button) {
  playSound(kRightSound);
  _listDot[hole]->setPositionX(kParkedX);
  eng::Sprite* tree = _listTree[hole];
  tree->setTexture(toolPicture(button->getName()));
  tree->setOpacity(255);
  tree->setName(button->getName());
  // The sapling stands in the hole by the foot of its trunk, where its roots grow.
  const eng::Size size = tree->getContentSize();
  // The anchor is a fraction of the picture: roots at (50, 20) in a picture of 100 by 200 give
  // (0.5, 0.1). The size test prevents a division by zero when the picture has no extent.
  if (const TreeKind* kind = treeKind(button->getName(), AudioManager::iAugerMode); kind && size.width > 0 && size.height > 0)
    tree->setAnchorPoint({kind->roots.x / size.width, kind->roots.y / size.height});
  // The table shows again here: switching the button off and on ends the
  // drag, and the end of a drag is not reported on every platform.
  putToolBack(button);
  eng::RefPtr<eng::ui::Button> keep(button);
  button->setEnabled(false);
  button->setEnabled(true);

  // One dot still in place means a hole is empty, so the stage goes on.
  for (eng::Node* dot : _listDot)
    if (dot->getPositionX() != kParkedX) return;
  eng::log("NEXT TURN");
  // These counted references are copied into the delayed call below, which keeps the buttons alive
  // until it has removed them.
  std::vector<eng::RefPtr<eng::ui::Button>> buttons(_listTreeButton.begin(), _listTreeButton.end());
  _listTreeButton.clear();
  for (const auto& each : buttons) each->setEnabled(false);
  // Removed after this touch event has been handled: one of them sent it.
  runAction(eng::Sequence::create({eng::DelayTime::create(0.f), call([buttons] {
                                     for (const auto& each : buttons) each->removeFromParent();
                                   })}));
  _nextStep = true;
}

// --- watering

void AugerExcavator::wateringTree() {
  eng::log("TUOI NUOC, TURN: %i", _step);
  slideTableIn();
  auto* can = dynamic_cast<eng::ui::Button*>(_tableChoose->getChildByName(kCan));
  if (can) {
    // The can is centred in the table and made touchable only now, so it cannot be used while
    // saplings are being planted.
    const eng::Size table = _tableChoose->getContentSize();
    can->setPosition(table.width / 2, table.height / 2);
    can->setOpacity(255);
    can->setVisible(true);
    can->setTouchEnabled(true);
    can->addTouchEventListener([this](eng::Ref* sender, TouchEventType type) { buttonListener2(sender, type); });
  }

  // The water hangs on the tool and follows the finger without being moved itself. It is stopped
  // at once and starts when the can is picked up.
  eng::RefPtr<eng::ParticleSystem> water = eng::ParticleSystem::create(kWaterParticles);
  water->setName("parDrop2");
  water->setPosition(kCanSpout);
  water->stopSystem();
  _tool->addChild(water, 1);
  _waterParticle = water.get();

  // One invisible marker is made per tree, in the same order, so index i means the same tree in
  // _listSpout and _listTree. They all sit at one spot below the tool and differ by name.
  for (eng::Sprite* tree : _listTree) {
    eng::RefPtr<eng::Sprite> spout = eng::Sprite::create(kSpoutPicture);
    spout->setOpacity(0);
    spout->setTag(kSpoutWaiting);
    spout->setPosition(kSpoutMarker);
    spout->setName(tree->getName());
    _tool->addChild(spout, 1);
    _listSpout.push_back(spout.get());
  }
  // This must come after planting, because the pictures are chosen by the names plantInto gave the
  // trees.
  growCrowns();
}

void AugerExcavator::growCrowns() {
  for (eng::Sprite* tree : _listTree) {
    const std::string& name = tree->getName();
    const TreeKind* kind = treeKind(name, AudioManager::iAugerMode);
    // An unknown name falls back to the first tree of the mode, so the positions read from kind
    // below are still valid.
    if (!kind) {
      eng::log("AugerExcavator: no tree kind %s in mode %i", name.c_str(), AudioManager::iAugerMode);
      kind = &treeMode(AudioManager::iAugerMode).trees[0];
    }
    eng::RefPtr<eng::Sprite> crown = eng::Sprite::create(crownPicture(name));
    crown->setOpacity(0);
    crown->setName("leaf");
    crown->setPosition(kind->crown);
    tree->addChild(crown, 1);
    // The scene holds model fruits under the tree's name followed by "1". Their texture, position
    // and name are copied to sprites on the crown, transparent and at a tenth of full size until
    // buttonListener3 reveals them.
    if (eng::Node* fruits = child(_root, name + "1")) {
      for (const auto& hung : fruits->getChildren()) {
        auto* model = dynamic_cast<eng::Sprite*>(hung.get());
        if (!model) continue;
        eng::RefPtr<eng::Sprite> fruit = eng::Sprite::createWithTexture(model->getTexture());
        fruit->setPosition(model->getPosition());
        fruit->setName(model->getName());
        fruit->setOpacity(0);
        fruit->setScale(0.1f);
        crown->addChild(fruit, 2);
      }
    }
    eng::RefPtr<eng::Sprite> roots = eng::Sprite::create(rootsPicture(name));
    roots->setOpacity(0);
    roots->setName("spRe");
    // This is the same point plantInto used as the tree's anchor, so the roots appear exactly
    // where the tree stands in the hole.
    roots->setPosition(kind->roots);
    tree->addChild(roots, 2);
  }
}

// The name test comes first: a finished tree's spout has been renamed to kDoneName and no longer
// matches, so the tree is not handled twice in one stage.
bool AugerExcavator::spoutOver(size_t tree) const {
  eng::Sprite* spout = _listSpout[tree];
  return spout->getName() == _listTree[tree]->getName() &&
         AudioManager::getInstance()->nodeIntersectsNode(spout, _listTree[tree]);
}

int AugerExcavator::doneTreeTags() const {
  int sum = 0;
  for (eng::Sprite* spout : _listSpout) sum += spout->getTag();
  return sum;
}

void AugerExcavator::shineOn(eng::Node* crown) {
  const eng::Size size = crown->getContentSize();
  // The crown's centre is taken to world space and then to this layer's. There is one emitter for
  // all trees, so a new burst moves it away from the last tree.
  _emitter->setPosition(convertToNodeSpace(crown->convertToWorldSpace({size.width / 2, size.height / 2})));
  _emitter->resetSystem();
}

// Called from inside the button's own touch event, so the button is only disabled here. Its
// removal waits for a zero-length delay, and the reference captured as keep holds it until then.
void AugerExcavator::finishToolStage(eng::ui::Button* button) {
  eng::RefPtr<eng::ui::Button> keep(button);
  button->setEnabled(false);
  parkTool();
  if (_waterParticle) _waterParticle->stopSystem();
  runAction(eng::Sequence::create({eng::DelayTime::create(0.f), call([keep] { keep->removeFromParent(); })}));
  if (eng::Sprite* crown = crownOf(0))
    crown->runAction(eng::Sequence::create({eng::DelayTime::create(2.f), call([this] { _nextStep = true; })}));
}

void AugerExcavator::buttonListener2(eng::Ref* sender, TouchEventType type) {
  auto* can = dynamic_cast<eng::ui::Button*>(sender);
  if (!can || _won) return;
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  if (type == TouchEventType::Began) {
    eng::log("%s", can->getName().c_str());
    showTool(can, 1.f);
    // The previous loop is stopped before its handle is overwritten; otherwise nothing could stop
    // it any more.
    audio->stop(_sound);
    _sound = playSound(kWateringSound, true);
    if (_waterParticle) _waterParticle->resetSystem();
    return;
  }
  if (type == TouchEventType::Moved) {
    can->setOpacity(kHeldButtonOpacity);
    _tool->setPosition(convertToNodeSpace(can->getTouchMovePosition()));
    // There is no break, so one movement waters every tree whose spout overlaps it. Progress lives
    // in the opacity of crown and roots, so the child may let go and carry on later.
    for (size_t i = 0; i < _listSpout.size(); ++i) {
      if (!spoutOver(i)) continue;
      eng::log("CHAM");
      eng::Sprite* crown = crownOf(i);
      eng::Node* roots = _listTree[i]->getChildByName("spRe");
      if (!crown || !roots) continue;
      if (crown->getOpacity() > kGrownOpacity) {
        _listSpout[i]->setName(kDoneName);
        _listSpout[i]->setTag(kSpoutDone);
        crown->setOpacity(255);
        roots->setOpacity(255);
        shineOn(crown);
        playSound(kRightSound);
      } else {
        crown->setOpacity(grown(crown->getOpacity()));
        roots->setOpacity(grown(roots->getOpacity()));
      }
    }
    if (doneTreeTags() == kSpoutDone * kHoleCount) {
      audio->stop(_sound);
      finishToolStage(can);
    }
    return;
  }
  audio->stop(_sound);
  putToolBack(can);
}

// --- fertilising

void AugerExcavator::manureTree() {
  eng::log("BON PHAN, TURN: %i", _step);
  slideTableIn();
  if (_waterParticle) {
    // The water's particle system is reused as powder. Additive blending is switched off because
    // adding black to the picture would show nothing.
    _waterParticle->setStartColor({0, 0, 0, 1});
    _waterParticle->setEndColor({0, 0, 0, 1});
    _waterParticle->setBlendAdditive(false);
    _waterParticle->setStartSize(5);
    _waterParticle->setEndSize(1);
    _waterParticle->setEmissionRate(55);
    _waterParticle->setPosition(kBagSpout);
  }
  if (auto* bag = dynamic_cast<eng::ui::Button*>(_tableChoose->getChildByName(kBag))) {
    const eng::Size table = _tableChoose->getContentSize();
    bag->setPosition(table.width / 2, table.height / 2);
    bag->setOpacity(255);
    bag->setVisible(true);
    bag->setTouchEnabled(true);
    bag->addTouchEventListener([this](eng::Ref* sender, TouchEventType type) { buttonListener3(sender, type); });
  }
  // Restoring the trees' names undoes kDoneName, so spoutOver matches again, and clearing the tags
  // lets doneTreeTags count this stage from zero.
  for (size_t i = 0; i < _listSpout.size(); ++i) {
    _listSpout[i]->setName(_listTree[i]->getName());
    _listSpout[i]->setTag(0);
  }
}

void AugerExcavator::buttonListener3(eng::Ref* sender, TouchEventType type) {
  auto* bag = dynamic_cast<eng::ui::Button*>(sender);
  if (!bag || _won) return;
  if (type == TouchEventType::Began) {
    eng::log("%s", bag->getName().c_str());
    showTool(bag, 1.f);
    if (_waterParticle) _waterParticle->resetSystem();
    return;
  }
  if (type == TouchEventType::Moved) {
    bag->setOpacity(kHeldButtonOpacity);
    _tool->setPosition(convertToNodeSpace(bag->getTouchMovePosition()));
    for (size_t i = 0; i < _listSpout.size(); ++i) {
      if (!spoutOver(i)) continue;
      // A single touch finishes a tree here. Renaming the spout right away keeps the next movement
      // from starting the fruit animation again.
      _listSpout[i]->setName(kDoneName);
      _listSpout[i]->setTag(kSpoutDone);
      if (eng::Sprite* crown = crownOf(i)) {
        int j = 0;
        for (const auto& hung : crown->getChildren()) {
          hung->setOpacity(255);
          // The integer division brings the fruits out in threes: numbers 0 to 2 start at once, 3
          // to 5 after one second. Each swells past its full size, shrinks a little and settles at
          // 1.
          hung->runAction(eng::Sequence::create({eng::DelayTime::create(static_cast<float>(j / 3)), eng::ScaleTo::create(0.2f, 1.1f),
                                                 eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1.f)}));
          ++j;
        }
        shineOn(crown);
      }
      // One tree per event, so two trees under the bag are served by two successive movements.
      break;
    }
    if (doneTreeTags() == kSpoutDone * kHoleCount) finishToolStage(bag);
    return;
  }
  putToolBack(bag);
}
