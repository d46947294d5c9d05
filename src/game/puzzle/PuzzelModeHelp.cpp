// Help for a child who is stuck: the hint hand shows a waiting piece its
// place after ten idle seconds or a second wrong drop of it, and after a
// third wrong drop the piece glides to its place by itself.

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzelMode.h"

namespace {

// A drag shorter than this (a tap, a nudge in the tray) is no try at all.
constexpr float kTryDistance = 60.f;
// Marks a gliding piece as held, so that no finger and no drop moves it.
constexpr int kGlideHolder = -1;

}  // namespace

std::optional<size_t> PuzzelMode::indexOfPiece(const eng::Node* piece) const {
  for (size_t i = 0; i < _listSprites.size(); ++i)
    if (_listSprites[i] == piece) return i;
  return std::nullopt;
}

std::optional<size_t> PuzzelMode::freeOutlineOf(const eng::Sprite* piece) const {
  for (size_t i = 0; i < _listSpritesSD.size(); ++i) {
    const eng::Sprite* outline = _listSpritesSD[i];
    if (outline && outline->isVisible() && outline->getName() == piece->getName()) return i;
  }
  return std::nullopt;
}

void PuzzelMode::helpAfterWrongDrop(eng::Sprite* piece) {
  const std::optional<size_t> index = indexOfPiece(piece);
  if (!index) return;
  const eng::Vec2 offset = piece->getPosition() - _listBasePos[*index];
  if (std::hypot(offset.x, offset.y) < kTryDistance) return;
  switch (_help.onWrongDrop(*index)) {
    case PuzzleHelp::Answer::ShowHint:
      if (_heldPieces.empty()) showHelpHint(*index);
      break;
    case PuzzleHelp::Answer::GlideHome:
      glideHome(*index);
      break;
    case PuzzleHelp::Answer::None:
      break;
  }
}

bool PuzzelMode::piecesWaitInTheTray() const {
  if (_isMoving || !_heldPieces.empty() || _rightCount >= pieceCount()) return false;
  for (const eng::Sprite* piece : _listSprites)
    if (piece && piece->getTag() != kPlacedTag && freeOutlineOf(piece)) return true;
  return false;
}

void PuzzelMode::updateHelp(float dt) {
  if (!_help.update(dt, piecesWaitInTheTray())) return;
  for (size_t i = 0; i < _listSprites.size(); ++i) {
    const eng::Sprite* piece = _listSprites[i];
    if (piece && piece->getTag() != kPlacedTag && freeOutlineOf(piece)) {
      showHelpHint(i);
      return;
    }
  }
}

void PuzzelMode::showHelpHint(size_t pieceIndex) {
  eng::Sprite* piece = _listSprites[pieceIndex];
  const std::optional<size_t> outline = freeOutlineOf(piece);
  if (!outline || !piece->getParent()) return;
  eng::log("puzzle help: the hand shows %s its place", piece->getName().c_str());
  const eng::Node* space = piece->getParent();
  AudioManager::getInstance()->guideMove(convertToNodeSpace(space->convertToWorldSpace(_listBasePos[pieceIndex])),
                                         convertToNodeSpace(space->convertToWorldSpace(
                                             _listSpritesSD[*outline]->getPosition())),
                                         this);
}

// Counts as a right drop when it lands: the same sound, sparkle and count.
void PuzzelMode::glideHome(size_t pieceIndex) {
  eng::Sprite* piece = _listSprites[pieceIndex];
  const std::optional<size_t> outline = freeOutlineOf(piece);
  if (!outline) return;
  eng::log("puzzle help: %s glides to its place", piece->getName().c_str());
  _heldPieces[piece] = kGlideHolder;
  useTrayBox(piece, false);
  piece->stopAllActions();
  piece->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::EaseElasticOut::create(
                               eng::MoveTo::create(0.9f, _listSpritesSD[*outline]->getPosition()), 0.8f),
                           eng::ScaleTo::create(0.3f, kPlacedScale)}),
       eng::CallFunc::create([this, piece]() {
         releasePiece(piece);
         if (std::optional<size_t> place = freeOutlineOf(piece))
           rightDrop(piece, *place);
         else
           setBasePosition();
       })}));
}
