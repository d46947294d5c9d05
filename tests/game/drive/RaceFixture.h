#pragma once
// The street race on the packaged content, run through the harness: open
// it for a vehicle, hold and release the pedals with fingers of the test,
// and let the scripted child drive.

#include <memory>
#include <string>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/drive/RaceScene.h"
#include "game/puzzle/ChildScript.h"
#include "game/drive/DriveFixture.h"

class RaceFixture : public DriveFixture {
 protected:
  static constexpr int kGasFinger = 1;
  static constexpr int kBrakeFinger = 2;

  // Runs the race for `vehicle` as the puzzle opens it and lets the fade
  // in finish.
  void openRace(const std::string& vehicle) {
    AudioManager::strVehicleChoose = vehicle;
    game().runScene(RaceScene::createScene());
    game().step();
    ASSERT_NE(race(), nullptr);
  }

  // The same through the puzzle's one-second white fade, stepped to its end.
  void openRaceThroughTheFade(const std::string& vehicle) {
    AudioManager::strVehicleChoose = vehicle;
    game().runScene(eng::Scene::create());
    game().step();
    eng::Director::getInstance()->replaceScene(RaceScene::createScene(), 1.0f, eng::Color3B::white());
    game().step();
    ASSERT_NE(race(), nullptr);
  }

  RaceScene* race() { return runningLayer<RaceScene>(); }

  void holdGas() { game().touchDown(harness::Harness::centreOf(race()->getGasButton()), kGasFinger); }
  void releaseGas() { game().touchUp(harness::Harness::centreOf(race()->getGasButton()), kGasFinger); }
  void holdBrake() { game().touchDown(harness::Harness::centreOf(race()->getBrakeButton()), kBrakeFinger); }
  void releaseBrake() { game().touchUp(harness::Harness::centreOf(race()->getBrakeButton()), kBrakeFinger); }

  // The race's own scripted child drives, frame by frame, until the race
  // ends or `seconds` pass.
  bool driveWithScript(float seconds) {
    std::unique_ptr<ChildScript> script = race()->createChildScript();
    ChildHands hands;
    return advanceUntil(
        [&]() {
          if (race()->isEnded()) return true;
          script->update(game().frameTime(), hands);
          return false;
        },
        seconds);
  }

  float bodyAngle() { return race()->getTheBody()->getRotation(); }
  eng::Vec2 bodyVelocity() { return race()->getTheBody()->getPhysicsBody()->getVelocity(); }
};
