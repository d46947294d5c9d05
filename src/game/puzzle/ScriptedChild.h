#pragma once
// A pretend child for demos and end-to-end runs: at a child's pace it drags
// each piece of the running puzzle onto its outline, group after group,
// plays the vehicle's game by the game's own script (ChildScript.h), and
// presses an end layer's next button when one is on screen. It plays
// through the touch input of the event dispatcher, as a finger would.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/puzzle/ChildScript.h"

class PuzzelMode;

namespace eng {
class Node;
class Scene;
}  // namespace eng

class ScriptedChild {
 public:
  // Seconds a drag takes, and the pause before the next one.
  static constexpr float kDragSeconds = 0.6f;
  static constexpr float kPauseSeconds = 0.4f;

  ScriptedChild() = default;
  ~ScriptedChild();
  ScriptedChild(const ScriptedChild&) = delete;
  ScriptedChild& operator=(const ScriptedChild&) = delete;

  // Plays from the next frame on, on the director's scheduler, until stop().
  void start();
  void stop();
  // One frame of play (what the scheduler calls).
  void update(float dt);

 private:
  void startDrag(eng::Vec2 from, eng::Vec2 to);
  void continueDrag(float dt);
  void playPuzzle(PuzzelMode* puzzle);
  void playGame(eng::Node* layer, ScriptedGame* game, float dt);
  void stopGame();
  void pressEndLayerNext(eng::Node* next);
  static PuzzelMode* puzzleOf(eng::Scene* scene);
  static eng::Node* endLayerNextOf(eng::Scene* scene);

  static constexpr int kFinger = 9;
  bool _started = false;
  bool _dragging = false;
  float _wait = kPauseSeconds;
  float _dragTime = 0.f;
  eng::Vec2 _from, _to;
  // The game being played and its script; the layer is held so that it is
  // never mistaken for a new one made at the same address.
  eng::RefPtr<eng::Node> _gameLayer;
  std::unique_ptr<ChildScript> _script;
  ChildHands _hands;
};
