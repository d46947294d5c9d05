#include "game/games/transport/SubmarineScript.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "game/games/transport/Submarine.h"

namespace {

// The submarine crosses the sea this far above the box it makes for, clear
// of the rocks and the wreck on the floor, and goes down once above it.
constexpr float kCruiseAboveBox = 230.f;
constexpr float kAboveBoxBand = 50.f;
// The child's hand: the speed it aims for per unit of distance, at most
// kCruiseSpeed, and how hard it pulls per unit of speed still missing.
constexpr float kSpeedPerDistance = 0.9f;
constexpr float kCruiseSpeed = 160.f;
constexpr float kPullPerSpeed = 0.8f;
constexpr float kDeepestPull = -120.f;
// Not nearer by this much within kStuckSeconds: climb for kClimbSeconds.
constexpr float kProgress = 5.f;
constexpr float kStuckSeconds = 4.f;
constexpr float kClimbSeconds = 1.5f;

}  // namespace

Submarine* SubmarineScript::submarineOf(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& child : scene->getChildren())
    if (auto* game = dynamic_cast<Submarine*>(child.get())) return game;
  return nullptr;
}

eng::Sprite* SubmarineScript::nextBox(const Submarine& game) {
  eng::Sprite* best = nullptr;
  const float x = game.submarine()->getPositionX();
  for (eng::Sprite* box : game.boxes()) {
    if (box->getTag() != Submarine::kBoxClosed) continue;
    if (!best || std::abs(box->getPositionX() - x) < std::abs(best->getPositionX() - x)) best = box;
  }
  return best;
}

eng::Vec2 SubmarineScript::pullTowards(const Submarine& game, eng::Vec2 target) {
  const eng::Vec2 at = game.submarine()->getPosition();
  eng::PhysicsBody* body = game.submarineBody();
  const eng::Vec2 velocity = body ? body->getVelocity() : eng::Vec2{};
  auto axis = [](float error, float speed) {
    const float wanted = std::clamp(error * kSpeedPerDistance, -kCruiseSpeed, kCruiseSpeed);
    return (wanted - speed) * kPullPerSpeed;
  };
  const auto limit = static_cast<float>(Submarine::kPullLimit);
  return {std::clamp(axis(target.x - at.x, velocity.x), -limit, limit),
          std::clamp(axis(target.y - at.y, velocity.y), kDeepestPull, limit)};
}

eng::Vec2 SubmarineScript::matchingAnswerAt(const Submarine& game) {
  const auto& answers = game.answers();
  for (size_t i = 1; i < answers.size(); ++i)
    if (answers[i]->getTag() == answers[0]->getTag()) return ChildHands::centreOf(answers[i]);
  return ChildHands::centreOf(answers[0]);  // the first picture is a right answer too
}

void SubmarineScript::update(float dt, ChildHands& hands) {
  if (_game->isWon()) {
    hands.release(kFinger);
    return;
  }
  if (_game->isQuizOut()) {
    // The controls have gone; the finger comes off the screen to answer.
    hands.release(kFinger);
    _wait -= dt;
    if (_wait > 0 || _game->questionPanel()->getNumberOfRunningActions() > 0) return;
    hands.tap(matchingAnswerAt(*_game));
    _wait = kPauseSeconds;
    _target = nullptr;
    return;
  }
  if (_wait > 0) {
    _wait -= dt;
    return;
  }
  steer(dt, hands);
}

void SubmarineScript::steer(float dt, ChildHands& hands) {
  eng::Sprite* box = nextBox(*_game);
  eng::ui::Joystick* stick = _game->joystick();
  if (!box || !stick || !stick->isTouchable()) {
    hands.release(kFinger);
    return;
  }
  const eng::Vec2 at = _game->submarine()->getPosition();
  const eng::Vec2 boxAt = box->getPosition();
  if (box != _target) {
    _target = box;
    _bestDistance = at.distance(boxAt);
    _stuckFor = 0;
  }
  const float distance = at.distance(boxAt);
  if (distance < _bestDistance - kProgress) {
    _bestDistance = distance;
    _stuckFor = 0;
  } else if ((_stuckFor += dt) > kStuckSeconds) {
    _climbFor = kClimbSeconds;
    _stuckFor = 0;
    _bestDistance = distance;
  }

  const bool above = std::abs(boxAt.x - at.x) < kAboveBoxBand;
  eng::Vec2 goal = above ? boxAt : eng::Vec2{boxAt.x, boxAt.y + kCruiseAboveBox};
  eng::Vec2 pull = pullTowards(*_game, goal);
  if (_climbFor > 0) {
    _climbFor -= dt;
    pull.y = static_cast<float>(Submarine::kPullLimit);
  }
  const eng::Vec2 centre = ChildHands::centreOf(stick);
  if (!hands.isDown(kFinger)) hands.press(kFinger, centre);
  hands.moveTo(kFinger, centre + pull);
}

std::unique_ptr<ChildScript> Submarine::createChildScript() { return std::make_unique<SubmarineScript>(this); }
