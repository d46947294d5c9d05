#pragma once
// The scripted child in the auger-excavator game: presses the drill button
// at each stop, drags a sapling onto each mark, holds the watering can and
// then the fertiliser bag over each tree, taps every pest off its fruit and
// drags the ripe fruits into the basket, at a child's pace, reading every
// place from the scene as it stands.

#include "engine/core/Geometry.h"
#include "game/puzzle/ChildScript.h"

class AugerExcavator;

class AugerExcavatorChildScript : public ChildScript {
 public:
  static constexpr float kPauseSeconds = 0.4f;
  static constexpr float kDragSeconds = 0.7f;
  static constexpr float kWaterSeconds = 1.3f;     // long enough to grow a crown
  static constexpr float kFertiliseSeconds = 0.3f;
  static constexpr float kReactionSeconds = 1.2f;  // from a pest's landing to the tap

  explicit AugerExcavatorChildScript(AugerExcavator& game) : _game(game) {}
  void update(float dt, ChildHands& hands) override;

 private:
  // One finger pressed at `from`, carried to `to`, then rubbed there.
  struct Gesture {
    eng::Vec2 from, to;
    float travel = kDragSeconds;
    float rub = 0.f;
    float elapsed = 0.f;
  };
  void start(ChildHands& hands, const Gesture& gesture);
  bool runGesture(float dt, ChildHands& hands);
  void plant(ChildHands& hands);
  void tend(ChildHands& hands, float rubSeconds);
  void guard(ChildHands& hands);
  void pick(ChildHands& hands);

  AugerExcavator& _game;  // the layer this script was made by; it outlives the script
  float _wait = kPauseSeconds;
  bool _busy = false;
  Gesture _gesture;
  int _pestSeen = -1;
  float _pestAge = 0.f;
};
