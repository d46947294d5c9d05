/*
 * Turns the game's current stage into finger movements, one at a time. Each frame, update first
 * advances the running gesture and picks a new one only when none is running and the pause has
 * expired. The helper for the stage finds its target in the live scene and either taps it or hands
 * start a drag, which runGesture then carries out over later frames. The age of the latest pest is
 * counted on every frame, even during a gesture or a pause.
 */
#include "game/games/construction/AugerExcavatorChildScript.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "game/games/construction/AugerExcavator.h"

namespace {
constexpr int kFinger = 0;
constexpr float kRubAmplitude = 14.f;
constexpr float kRubSpeed = 40.f;  // radians a second
constexpr float kParkedX = AugerExcavator::kParkedX;

bool settled(const eng::Node* node) { return node && node->getNumberOfRunningActions() == 0; }
}  // namespace

void AugerExcavatorChildScript::start(ChildHands& hands, const Gesture& gesture) {
  _gesture = gesture;
  _busy = true;
  hands.press(kFinger, gesture.from);
}

bool AugerExcavatorChildScript::runGesture(float dt, ChildHands& hands) {
  if (!_busy) return false;
  _gesture.elapsed += dt;
  const float t = _gesture.elapsed;
  if (t < _gesture.travel) {
    hands.moveTo(kFinger, _gesture.from + (_gesture.to - _gesture.from) * (t / _gesture.travel));
  } else if (t < _gesture.travel + _gesture.rub) {
    // The sideways sine keeps move events coming while the finger stays within 14 units of the
    // target.
    hands.moveTo(kFinger, _gesture.to + eng::Vec2{kRubAmplitude * std::sin(kRubSpeed * t), 0.f});
  } else {
    // A long frame can skip past the end of the travel, so the finger is put exactly on the target
    // before it lets go.
    hands.moveTo(kFinger, _gesture.to);
    hands.release(kFinger);
    _busy = false;
    _wait = kPauseSeconds;
  }
  return true;
}

void AugerExcavatorChildScript::update(float dt, ChildHands& hands) {
  if (_game.pestIndex() != _pestSeen) {
    _pestSeen = _game.pestIndex();
    _pestAge = 0.f;
  }
  _pestAge += dt;
  if (runGesture(dt, hands)) return;
  _wait -= dt;
  if (_wait > 0) return;
  _wait = kPauseSeconds;

  switch (_game.stage()) {
    case AugerExcavator::Stage::Drilling:
      if (eng::ui::Button* button = _game.drillButton(); button && settled(button) && _game.drillReady())
        hands.tap(ChildHands::centreOf(button));
      break;
    case AugerExcavator::Stage::Planting:
      plant(hands);
      break;
    case AugerExcavator::Stage::Watering:
      tend(hands, kWaterSeconds);
      break;
    case AugerExcavator::Stage::Fertilising:
      tend(hands, kFertiliseSeconds);
      break;
    case AugerExcavator::Stage::Guarding:
      guard(hands);
      break;
    case AugerExcavator::Stage::Picking:
      pick(hands);
      break;
    default:  // driving, the end layer: nothing to touch
      break;
  }
}

void AugerExcavatorChildScript::plant(ChildHands& hands) {
  if (!settled(_game.tableChoose())) return;
  const auto& dots = _game.dots();
  // A mark parked at x = -1000 belongs to a filled hole, so the first one elsewhere is the next to
  // plant.
  auto open = std::find_if(dots.begin(), dots.end(), [](const eng::Node* dot) { return dot->getPositionX() != kParkedX; });
  if (open == dots.end()) return;
  // Each sapling in turn, so the orchard grows three kinds of tree.
  const auto hole = static_cast<size_t>(open - dots.begin());
  const auto& buttons = _game.treeButtons();
  if (buttons.empty()) return;
  eng::ui::Button* sapling = buttons[std::min(hole, buttons.size() - 1)];
  start(hands, {ChildHands::centreOf(sapling), ChildHands::centreOf(*open)});
}

void AugerExcavatorChildScript::tend(ChildHands& hands, float rubSeconds) {
  eng::ui::Button* tool = _game.activeToolButton();
  if (!tool || !settled(_game.tableChoose())) return;
  const auto& trees = _game.trees();
  const auto& spouts = _game.spouts();
  for (size_t i = 0; i < trees.size() && i < spouts.size(); ++i) {
    if (spouts[i]->getName() != trees[i]->getName()) continue;  // this tree is done
    // The tool hangs centred on the finger; its spout marker sits at a fixed
    // place from the tool's corner. Put the marker on the tree's middle.
    const eng::Size size = tool->getContentSize();
    // For a 200 by 100 tool with its marker at (30, 80), the offset from the centre is (-70, 30),
    // so the finger goes 70 right of and 30 below the tree's middle.
    const eng::Vec2 marker = spouts[i]->getPosition() - eng::Vec2{size.width / 2, size.height / 2};
    start(hands, {ChildHands::centreOf(tool), ChildHands::centreOf(trees[i]) - marker, kDragSeconds, rubSeconds});
    return;
  }
}

void AugerExcavatorChildScript::guard(ChildHands& hands) {
  // Waiting 1.2 s still leaves time before the pest spoils its fruit at 4.5 s.
  if (_pestAge < kReactionSeconds) return;
  for (eng::Sprite* fruit : _game.fruits()) {
    if (AugerExcavator::isGoodFruit(fruit) && AugerExcavator::pestOn(fruit)) {
      hands.tap(ChildHands::centreOf(fruit));
      return;
    }
  }
}

void AugerExcavatorChildScript::pick(ChildHands& hands) {
  eng::Node* basket = _game.basket();
  // The bounce after each catch also counts as a running action, so the next drag waits for it to
  // end.
  if (!settled(basket)) return;
  for (eng::Sprite* fruit : _game.fruits()) {
    if (!AugerExcavator::isGoodFruit(fruit) || fruit->getOpacity() == 0) continue;
    start(hands, {ChildHands::centreOf(fruit), ChildHands::centreOf(basket)});
    return;
  }
}
