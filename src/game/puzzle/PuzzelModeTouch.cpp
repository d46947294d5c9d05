// Dragging pieces, tapping the name, the drop rules and what a finished
// group sets off.

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/puzzle/PuzzleLayering.h"

using eng::Vec2;

namespace {

// Above every depth in the puzzle's layer table, whose highest is 10, so a dragged piece passes
// over the placed ones.
constexpr int kDraggedZOrder = 102;
// Group completions happen at these right-drop counts.
constexpr int kGroupSize = 3;
// With groups of three, turnCheck hands over at 3, 6, 9, 12, 15 and 18. The group that starts here
// may be longer, so a count of 21 hands nothing over.
constexpr int kLastGroupStart = 18;

}  // namespace

float PuzzelMode::heldScale() const { return puzzleHeldScale(_vehicle); }

bool PuzzelMode::nodeIntersectsNode(const eng::Node* a, const eng::Node* b) const {
  return AudioManager::getInstance()->nodeIntersectsNode(a, b);
}

void PuzzelMode::sayName() {
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // A second tap cuts off the first voice, so the name is not spoken over itself.
  audio->stop(_nameVoiceId);
  _nameVoiceId = audio->play2d(AudioManager::floderSound + "/" + _vehicle + ".mp3", false, AudioManager::volume);
  if (!_lblName) return;
  // Each letter swells in turn; the last one settles 2 s after the first.
  const int letters = _lblName->getStringLength();
  for (int i = 0; i < letters; ++i) {
    eng::Sprite* letter = _lblName->getLetter(i);
    if (!letter) continue;
    // A repeated tap may catch a letter half swollen, so it starts again from its normal size.
    letter->stopAllActions();
    letter->setScale(1.0f);
    // Eight letters start 0.2 s apart and the last at 1.4 s, its two 0.3 s steps ending at 2 s. A
    // single letter would divide by zero, so it starts at once.
    const float delay = letters > 1 ? 1.4f * static_cast<float>(i) / static_cast<float>(letters - 1) : 0.f;
    letter->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.3f, 1.4f),
                                             eng::ScaleTo::create(0.3f, 1.0f)}));
  }
}

bool PuzzelMode::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::Node* node = event->getCurrentTarget();
  if (!node) return false;
  const Vec2 local = node->convertToNodeSpace(touch->getLocation());
  const eng::Size& size = node->getContentSize();
  if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
  if (_isMoving) return false;
  // The name returns before _heldPieces is touched, so a finger on it does not count as holding a
  // piece.
  if (node == _lblNameArea) {
    sayName();
    return true;
  }
  // A second finger on a held piece would move it twice as fast and could
  // send it home under the first finger.
  if (!_heldPieces.emplace(node, touch->getId()).second) return false;
  if (auto* piece = dynamic_cast<eng::Sprite*>(node)) useTrayBox(piece, false);
  node->runAction(eng::ScaleTo::create(0.3f, heldScale()));
  return true;
}

void PuzzelMode::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  eng::Node* node = event->getCurrentTarget();
  if (!node) return;
  node->setLocalZOrder(kDraggedZOrder);
  if (node != _lblNameArea && node->getParent()) {
    const eng::Node* parent = node->getParent();
    // Both points go through the parent's space, where the piece's position is kept; under a
    // scaled parent a raw screen delta would let the piece drift away from the finger.
    const Vec2 delta =
        parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
    node->setPosition(node->getPosition() + delta);
  }
  // Only logs the overlap; whether the drop counts is decided in onTouchEnded.
  for (eng::Sprite* outline : _listSpritesSD)
    if (outline && outline->getName() == node->getName() && nodeIntersectsNode(node, outline))
      eng::log("XXXXXXXXXXXXXXXXXXXX");
}

void PuzzelMode::onTouchEnded(eng::Touch*, eng::Event* event) {
  // Holds the node until this method ends, whatever the drop sets off.
  eng::RefPtr<eng::Node> node = event->getCurrentTarget();
  if (!node) return;
  node->setLocalZOrder(0);
  // Released before the drop is judged, because setBasePosition skips held pieces and the hint
  // shows only when none is held. A glide begun by helpAfterWrongDrop marks the piece held again,
  // so the spring back below leaves it alone.
  releasePiece(node);
  if (auto* piece = dynamic_cast<eng::Sprite*>(node.get()); piece && node != _lblNameArea) {
    if (std::optional<size_t> outline = outlineTakingDrop(piece))
      rightDrop(piece, *outline);
    else
      helpAfterWrongDrop(piece);
  }
  setBasePosition();
  // Comes after the reset to 0 above, so a piece without a depth of its own stays at 0.
  setBaseZOder(node, _vehicle);
}

// A cancelled touch is no try: the piece goes back without a drop test and without a wrong drop
// counted.
void PuzzelMode::onTouchCancelled(eng::Touch*, eng::Event* event) {
  eng::Node* node = event->getCurrentTarget();
  if (!node) return;
  node->setLocalZOrder(0);
  releasePiece(node);
  setBasePosition();
}

// One drop places one piece: pieces that look alike share a name, so a
// wheel fits either wheel's outline; their outlines may touch each other,
// and a used outline is renamed "Done". Only the outlines showing (the
// groups on offer) take a drop: a twin's place in a later group is not yet
// there for the child to see.
std::optional<size_t> PuzzelMode::outlineTakingDrop(const eng::Sprite* piece) const {
  // When twin outlines both lie under the piece, the lowest index wins.
  for (size_t i = 0; i < _listSpritesSD.size(); ++i) {
    const eng::Sprite* outline = _listSpritesSD[i];
    if (outline && outline->isVisible() && outline->getName() == piece->getName() && nodeIntersectsNode(piece, outline))
      return i;
  }
  return std::nullopt;
}

void PuzzelMode::rightDrop(eng::Sprite* piece, size_t outlineIndex) {
  eng::Sprite* outline = _listSpritesSD[outlineIndex];
  // Counted first, since turnCheck works from the new total.
  ++_rightCount;
  eng::log("checkRight %i", _rightCount);
  if (std::optional<size_t> index = indexOfPiece(piece)) _help.onPiecePlaced(*index);
  AudioManager::playEffect("Music/magic1.mp3");

  piece->setPosition(outline->getPosition());
  piece->setScale(kPlacedScale);
  // From here on setBasePosition, the idle help and the scripted child pass this piece over.
  piece->setTag(kPlacedTag);
  eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(piece);
  // After a quick drop the growth to held size may still be running and would overwrite the placed
  // scale.
  piece->stopAllActions();

  turnCheck();
  activateGroups();

  outline->stopAllActions();
  // A hidden outline is refused by freeOutlineOf as well, so a glide still on its way to this
  // place must find another on landing or go back.
  outline->setVisible(false);
  outline->setLocalZOrder(-1);
  outline->setName("Done");
  addSparkle(piece);
}

void PuzzelMode::addSparkle(eng::Sprite* piece) {
  // One sparkle at a time: a quick second drop removes the one before.
  if (_particle) _particle->removeFromParent();
  _particle = eng::ParticleSystem::create("Par/rightPar.plist");
  _particle->setBlendAdditive(false);
  eng::Color4F colour{1, 1, 1, 1};  // 2: white
  switch (eng::randomInt(1, 3)) {
    case 1:
      colour = {1, 1, 0, 1};
      break;
    case 3:
      colour = {0, 1, 0, 1};
      break;
    default:
      break;
  }
  _particle->setStartColor(colour);
  _particle->setEndColor(colour);
  // The piece's position is in the space of _puzzleRoot, but the sparkle becomes a child of this
  // layer, hence the conversion.
  _particle->setPosition(_puzzleRoot->convertToWorldSpace(piece->getPosition()));
  addChild(_particle, 500);
}

void PuzzelMode::setBasePosition() {
  for (size_t i = 0; i < _listSprites.size(); ++i) {
    eng::Sprite* piece = _listSprites[i];
    // A placed piece would be pulled out of the picture, and a held one would fight the finger or
    // the glide that moves it.
    if (!piece || piece->getTag() == kPlacedTag || _heldPieces.count(piece)) continue;
    piece->stopAllActions();
    useTrayBox(piece, true);
    // MoveBy is relative, so the offset is taken once the old moves are stopped. From x 340 to a
    // base at 100 it is -240, and a move still running would add to that.
    const Vec2 back = _listBasePos[i] - piece->getPosition();
    if (_isMoving) {
      // The pieces start together and each clears the flag after 2.6 s; the first to do so lets
      // touches in again.
      piece->runAction(eng::Sequence::create({eng::MoveBy::create(2.5f, back), eng::DelayTime::create(0.1f),
                                              eng::CallFunc::create([this]() { cbIsMoving(); })}));
    } else {
      piece->runAction(eng::Spawn::create({eng::ScaleTo::create(0.3f, _listBaseScale[i]),
                                           eng::EaseElasticOut::create(eng::MoveBy::create(0.6f, back), 0.6f)}));
    }
  }
}

// While the flag is set, onTouchBegan refuses touches, the idle clock stays at zero and
// setBasePosition uses the slow slide.
void PuzzelMode::cbIsMoving() { _isMoving = false; }

void PuzzelMode::setBaseZOder(eng::Node* sprite, const std::string& vehicle) {
  eng::log("%s_setZoder!", vehicle.c_str());
  if (std::optional<int> z = puzzleLayerZOrder(vehicle, sprite->getName())) sprite->setLocalZOrder(*z);
}

void PuzzelMode::turnCheck() {
  if (_rightCount % kGroupSize == 0 && _rightCount >= kGroupSize && _rightCount <= kLastGroupStart) {
    // At 6 right drops group 1 is finished: turn 1 goes off, turn 2 goes on and outlines 3 to 5
    // are hidden. At 18 index 6 is written, so _turnActive needs at least seven entries.
    const size_t finished = static_cast<size_t>(_rightCount / kGroupSize - 1);
    _turnActive[finished] = false;
    _turnActive[finished + 1] = true;
    bgChooseAni();
    for (int i = _rightCount - kGroupSize; i < _rightCount && i < pieceCount(); ++i) {
      if (eng::Sprite* outline = _listSpritesSD[static_cast<size_t>(i)]) {
        outline->setVisible(false);
        outline->stopAllActions();
      }
    }
  }
  if (_rightCount != pieceCount()) return;
  eng::log("WIN");
  // Must come before the timer below, which runs on the first decoration and would be stopped with
  // it. With nine pieces this also halts the turn that bgChooseAni has just begun.
  for (eng::Sprite* decoration : _listBgChoose) decoration->stopAllActions();
  for (eng::Sprite* outline : _listSpritesSD) {
    if (!outline) continue;
    outline->setVisible(false);
    outline->stopAllActions();
  }
  eng::Node* timer = _listBgChoose.empty() ? static_cast<eng::Node*>(this) : _listBgChoose[0];
  timer->runAction(
      eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([this]() { isWin(); })}));
}

void PuzzelMode::bgChooseAni() {
  // RotateBy adds to the angle already reached, so each finished group turns the decorations
  // further, neighbours in opposite directions.
  for (size_t i = 0; i < _listBgChoose.size(); ++i)
    _listBgChoose[i]->runAction(eng::RotateBy::create(2.3f, i % 2 == 0 ? 60.f : -60.f));
}
