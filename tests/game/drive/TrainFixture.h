#pragma once
// The train ride on the packaged content, run through the harness: open
// it, hold and release the drive button with a finger of the test, drag
// what the child drags, and let the scripted child ride.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/TrainRace.h"
#include "game/puzzle/ChildScript.h"
#include "game/drive/DriveFixture.h"

class TrainFixture : public DriveFixture {
 protected:
  static constexpr int kGoFinger = 1;
  static constexpr int kDragFinger = 2;

  void openRide() {
    AudioManager::strVehicleChoose = "Train";
    game().runScene(TrainRace::createScene());
    game().step();
    ASSERT_NE(ride(), nullptr);
  }

  TrainRace* ride() { return runningLayer<TrainRace>(); }

  void holdGo() { game().touchDown(harness::Harness::centreOf(ride()->getGoButton()), kGoFinger); }
  void releaseGo() { game().touchUp(harness::Harness::centreOf(ride()->getGoButton()), kGoFinger); }

  // Drags `node` from its centre to `to` (screen) in steps, as a finger would.
  void dragTo(const eng::Node* node, eng::Vec2 to) {
    const eng::Vec2 from = harness::Harness::centreOf(node);
    game().touchDown(from, kDragFinger);
    game().step();
    for (int i = 1; i <= 10; ++i) {
      game().touchMove(from + (to - from) * (static_cast<float>(i) / 10.f), kDragFinger);
      game().step();
    }
    game().touchUp(to, kDragFinger);
    game().step();
  }

  // The same in one move: the finger is at `to` without passing anything.
  void jumpTo(const eng::Node* node, eng::Vec2 to) {
    game().touchDown(harness::Harness::centreOf(node), kDragFinger);
    game().step();
    game().touchMove(to, kDragFinger);
    game().step();
    game().touchUp(to, kDragFinger);
    game().step();
  }

  // Holds the drive button until the train stands at a station (or the
  // time runs out); releases it at the stop as the child would.
  bool driveToStop(TrainRace::Stop stop, float seconds = 120.f) {
    holdGo();
    const bool reached = advanceUntil([&]() { return ride()->getStop() == stop; }, seconds);
    releaseGo();
    return reached;
  }

  // The ride's own scripted child rides, frame by frame, until `done`
  // holds or `seconds` pass.
  template <class Done>
  bool rideWithScript(Done done, float seconds) {
    if (!_script) _script = ride()->createChildScript();
    return advanceUntil(
        [&]() {
          if (done()) return true;
          _script->update(game().frameTime(), _hands);
          return false;
        },
        seconds);
  }

 private:
  std::unique_ptr<ChildScript> _script;
  ChildHands _hands;
};
