#pragma once
// The scripted child in the submarine game: holds the joystick and steers
// the submarine to the nearest closed treasure box (along the middle of
// the sea, then down onto the box), lets go when the quiz comes in, taps
// the picture that matches the first one, and goes on to the next box.

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class Submarine;

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class SubmarineScript : public ChildScript {
 public:
  // Seconds the child looks at a quiz before tapping, and rests between boxes.
  static constexpr float kPauseSeconds = 0.8f;
  static constexpr int kFinger = 1;

  explicit SubmarineScript(Submarine* game) : _game(game) {}
  void update(float dt, ChildHands& hands) override;

  // The submarine layer of `scene`, or nullptr.
  static Submarine* submarineOf(eng::Scene* scene);
  // The closed box nearest to the submarine along the sea, or nullptr.
  static eng::Sprite* nextBox(const Submarine& game);
  // The joystick pull (in the stick's units) that brings the submarine
  // towards `target` (both in the map's space) without overshooting much.
  static eng::Vec2 pullTowards(const Submarine& game, eng::Vec2 target);
  // The quiz button that shows the same picture as the first one.
  static eng::Vec2 matchingAnswerAt(const Submarine& game);

 private:
  void steer(float dt, ChildHands& hands);

  Submarine* _game;  // the running game layer; owns nothing of the script
  float _wait = kPauseSeconds;
  // Unstuck: seconds without getting nearer, and a climb while it lasts.
  float _stuckFor = 0.f, _climbFor = 0.f;
  float _bestDistance = 1e9f;
  const eng::Sprite* _target = nullptr;
};
