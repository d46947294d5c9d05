// The scripted child in the first crane game: taps SOS once it blinks, then
// holds the joystick until the hook has the car, lets go, and holds it again
// until the car is up. Each level is a new scene with a new script.

#include "game/games/construction/MiniCrane.h"

namespace {

class MiniCraneScript : public ChildScript {
 public:
  static constexpr int kFinger = 2;
  static constexpr float kPauseSeconds = 0.4f;

  explicit MiniCraneScript(const MiniCrane& game) : _game(game) {}

  void update(float dt, ChildHands& hands) override {
    if (_holding) {
      // Let go once the hold has done its part: the car is hooked, or up.
      if (_game.stage() != _heldStage || !_game.joystick()->isEnabled()) {
        hands.release(kFinger);
        _holding = false;
        _wait = kPauseSeconds;
      }
      return;
    }
    _wait -= dt;
    if (_wait > 0) return;
    _wait = kPauseSeconds;
    eng::ui::Button* sos = _game.sosButton();
    eng::ui::Joystick* stick = _game.joystick();
    if (_game.stage() == MiniCrane::Crash) {
      if (sos->isVisible() && sos->getOpacity() == 255) hands.tap(ChildHands::centreOf(sos));
    } else if (_game.stage() != MiniCrane::Done && stick->isEnabled() && stick->getOpacity() == 255) {
      hands.press(kFinger, ChildHands::centreOf(stick));
      _holding = true;
      _heldStage = _game.stage();
    }
  }

 private:
  const MiniCrane& _game;
  float _wait = kPauseSeconds;
  bool _holding = false;
  int _heldStage = 0;
};

}  // namespace

std::unique_ptr<ChildScript> MiniCrane::createChildScript() { return std::make_unique<MiniCraneScript>(*this); }
