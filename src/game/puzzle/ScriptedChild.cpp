/*
 * Plays the game by itself, sending made-up touches through the event dispatcher. The scheduler
 * calls update each frame, which picks one task in a fixed order: finish a drag, wait out a
 * transition, tap away an ad, press the next button, run a game's script, or drag a puzzle piece.
 * The taps and puzzle drags share one pause timer, while a game script gets every frame and acts
 * through _hands.
 */
#include "game/puzzle/ScriptedChild.h"

#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/ads/sdk/DesktopAdPlaceholders.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzelMode.h"

namespace {

// Goes through the node's own space, so its scale and anchor are allowed for: a 100 x 40 node
// gives the world point of (50, 20).
eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// The scheduled callback captures this, so it must be gone before the object is.
ScriptedChild::~ScriptedChild() { stop(); }

void ScriptedChild::start() {
  if (_started) return;
  _started = true;
  eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void ScriptedChild::stop() {
  if (!_started) return;
  _started = false;
  stopGame();
  eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// Looks at direct children only; a puzzle nested deeper is not found.
PuzzelMode* ScriptedChild::puzzleOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* puzzle = dynamic_cast<PuzzelMode*>(child.get())) return puzzle;
  return nullptr;
}

eng::Node* ScriptedChild::endLayerNextOf(eng::Scene* scene) { return scene->findChildRecursive("btnNext"); }

void ScriptedChild::update(float dt) {
  // A drag in progress goes first, so the finger that went down is lifted before anything else is
  // tried.
  if (_dragging) {
    continueDrag(dt);
    return;
  }
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  if (!scene || director->isInTransition()) {
    stopGame();
    return;
  }
  // A full-screen ad takes every touch until it is tapped away: the child
  // taps it (it would otherwise wait for the ad's own timeout, which in a
  // fast headless run is a long time in the game).
  if (eng::Node* ad = sdk::DesktopAdPlaceholders::getInstance()->getInterstitial(); ad && ad->getParent()) {
    stopGame();
    _wait -= dt;
    if (_wait > 0) return;
    _wait = kPauseSeconds;
    const eng::Vec2 at = worldCentreOf(ad);
    // Down and up at the same point within one frame make a tap.
    dispatcher()->handleTouchesBegan({kFinger}, {at});
    dispatcher()->handleTouchesEnded({kFinger}, {at});
    return;
  }
  if (eng::Node* next = endLayerNextOf(scene)) {
    stopGame();
    _wait -= dt;
    if (_wait > 0) return;
    _wait = kPauseSeconds;
    pressEndLayerNext(next);
    return;
  }
  for (const auto& child : scene->getChildren()) {
    if (auto* game = dynamic_cast<ScriptedGame*>(child.get())) {
      // The game gets dt without the pause below, so its script sees each frame.
      playGame(child.get(), game, dt);
      return;
    }
  }
  stopGame();
  _wait -= dt;
  if (_wait > 0) return;
  _wait = kPauseSeconds;
  if (PuzzelMode* puzzle = puzzleOf(scene)) playPuzzle(puzzle);
}

void ScriptedChild::continueDrag(float dt) {
  _dragTime += dt;
  // Capped at 1, so a long frame cannot carry the finger past the target.
  const float t = std::min(1.f, _dragTime / kDragSeconds);
  const eng::Vec2 at = _from + (_to - _from) * t;
  // Sent even on the last frame: the puzzle moves a piece only on move events, so the lift alone
  // would leave it short of the outline.
  dispatcher()->handleTouchesMoved({kFinger}, {at});
  if (t >= 1.f) {
    dispatcher()->handleTouchesEnded({kFinger}, {_to});
    _dragging = false;
    _wait = kPauseSeconds;
  }
}

void ScriptedChild::playGame(eng::Node* layer, ScriptedGame* game, float dt) {
  // A different layer means a new game and a new script. As stopGame clears the layer, the same
  // game also starts a fresh script after an ad or a transition.
  if (_gameLayer.get() != layer) {
    stopGame();
    _gameLayer = layer;
    _script = game->createChildScript();
  }
  if (_script) _script->update(dt, _hands);
}

void ScriptedChild::stopGame() {
  _hands.releaseAll();
  _script.reset();
  _gameLayer = nullptr;
}

void ScriptedChild::playPuzzle(PuzzelMode* puzzle) {
  // The puzzle refuses touches while its pieces slide in, so a drag begun now would be lost.
  if (puzzle->isMoving()) return;
  // The first piece still in the tray whose outline is showing: the
  // current group, in tray order.
  const auto& pieces = puzzle->getPieces();
  const auto& outlines = puzzle->getOutlines();
  // Piece i is paired with outline i, and the shorter list sets the end.
  for (size_t i = 0; i < pieces.size() && i < outlines.size(); ++i) {
    eng::Sprite* piece = pieces[i];
    eng::Sprite* outline = outlines[i];
    if (!piece || !outline || piece->getTag() == PuzzelMode::kPlacedTag || !outline->isVisible()) continue;
    // Waits for this piece and does not try the next, which keeps the tray order and avoids aiming
    // at a moving target.
    if (piece->getNumberOfRunningActions() > 0) return;  // still springing back
    startDrag(worldCentreOf(piece), worldCentreOf(outline));
    return;
  }
}

void ScriptedChild::startDrag(eng::Vec2 from, eng::Vec2 to) {
  _from = from;
  _to = to;
  _dragTime = 0.f;
  _dragging = true;
  // The finger goes down at the piece's centre, within the bounds that onTouchBegan checks; the
  // moves follow from the next update.
  dispatcher()->handleTouchesBegan({kFinger}, {from});
}

void ScriptedChild::pressEndLayerNext(eng::Node* node) {
  // A node that has the name but is no button gives null and is not pressed.
  auto* next = dynamic_cast<eng::ui::Button*>(node);
  // Pressed only once it has flown in and while it still answers.
  if (!next || next->getTag() != AudioManager::kNextButtonTag || next->getNumberOfRunningActions() > 0) return;
  const eng::Vec2 at = worldCentreOf(next);
  dispatcher()->handleTouchesBegan({kFinger}, {at});
  dispatcher()->handleTouchesEnded({kFinger}, {at});
}
