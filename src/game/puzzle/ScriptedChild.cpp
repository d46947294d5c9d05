#include "game/puzzle/ScriptedChild.h"

#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzelMode.h"

namespace {

eng::Vec2 worldCentreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

ScriptedChild::ScriptedChild() : _gameScripts(makeGameScripts()) {}

ScriptedChild::~ScriptedChild() { stop(); }

void ScriptedChild::start() {
  if (_started) return;
  _started = true;
  eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void ScriptedChild::stop() {
  if (!_started) return;
  _started = false;
  eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

PuzzelMode* ScriptedChild::puzzleOf(eng::Scene* scene) {
  for (const auto& child : scene->getChildren())
    if (auto* puzzle = dynamic_cast<PuzzelMode*>(child.get())) return puzzle;
  return nullptr;
}

void ScriptedChild::update(float dt) {
  eng::Director* director = eng::Director::getInstance();
  if (_dragging) {
    _dragTime += dt;
    const float t = std::min(1.f, _dragTime / kDragSeconds);
    const eng::Vec2 at = _from + (_to - _from) * t;
    dispatcher()->handleTouchesMoved({kFinger}, {at});
    if (t >= 1.f) {
      dispatcher()->handleTouchesEnded({kFinger}, {_to});
      _dragging = false;
      _wait = kPauseSeconds;
    }
    return;
  }
  eng::Scene* scene = director->getRunningScene();
  if (scene && !director->isInTransition())
    for (const auto& game : _gameScripts)
      if (game->update(scene, dt)) return;
  _wait -= dt;
  if (_wait > 0 || director->isInTransition() || !scene) return;
  _wait = kPauseSeconds;

  PuzzelMode* puzzle = puzzleOf(scene);
  if (!puzzle) {
    pressEndLayerNext(scene);
    return;
  }
  if (puzzle->isMoving()) return;
  // The first piece still in the tray whose outline is showing: the
  // current group, in tray order.
  const auto& pieces = puzzle->getPieces();
  const auto& outlines = puzzle->getOutlines();
  for (size_t i = 0; i < pieces.size() && i < outlines.size(); ++i) {
    eng::Sprite* piece = pieces[i];
    eng::Sprite* outline = outlines[i];
    if (!piece || !outline || piece->getTag() == PuzzelMode::kPlacedTag || !outline->isVisible()) continue;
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
  dispatcher()->handleTouchesBegan({kFinger}, {from});
}

void ScriptedChild::pressEndLayerNext(eng::Scene* scene) {
  auto* next = dynamic_cast<eng::ui::Button*>(scene->findChildRecursive("btnNext"));
  // Pressed only once it has flown in and while it still answers.
  if (!next || next->getTag() != AudioManager::kNextButtonTag || next->getNumberOfRunningActions() > 0) return;
  const eng::Vec2 at = worldCentreOf(next);
  dispatcher()->handleTouchesBegan({kFinger}, {at});
  dispatcher()->handleTouchesEnded({kFinger}, {at});
}
