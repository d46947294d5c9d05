#pragma once
// The ambulance game in the headless harness with the real content, and
// the steps a child takes through a stage.

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/games/transport/Ambulance.h"
#include "game/transport/TransportFixture.h"

class AmbulanceFixture : public TransportFixture {
 protected:
  // Opens the stage `mode` (AudioManager::iAmbulaneMode) for the ambulance.
  Ambulance* openStage(int mode) {
    AudioManager::strVehicleChoose = "Ambulance";
    AudioManager::iAmbulaneMode = mode;
    _game = open<Ambulance>();
    return _game;
  }
  // The running scene's ambulance layer (a stage opens a new scene).
  Ambulance* runningGame() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* layer = dynamic_cast<Ambulance*>(child.get())) return layer;
    return nullptr;
  }
  // Until the touches open: the start delay, the drive in, the siren.
  void arrive() {
    game().advance(Ambulance::stageOf(_game->getMode()).startDelay + 3.f + 1.3f);
    ASSERT_TRUE(_game->isTouchOpen());
  }
  void pandaOntoStretcher() { dragOnto(_game->getPanda(), _game->getPatient()); }
  void pressButton() {
    game().tapNode(_game->getButton());
    game().advance(0.4f);  // the ambulance's bounce
  }
  // Door open, stretcher dragged aboard, and the second it takes to go in.
  void load() {
    pressButton();
    dragOnto(_game->getPatient(), _game->getAmbulance());
    game().advance(1.1f);
  }
  // From the stretcher aboard to the ambulance standing at the hospital.
  void drive() { game().advance(1.f + 2.f + 0.1f + 0.7f + 3.f + 0.3f); }
  // The door opened at the hospital, until the stretcher answers again.
  void unload() {
    pressButton();
    game().advance(2.f);
    ASSERT_TRUE(_game->isPatientListening());
  }
  void deliver() { dragOnto(_game->getPatient(), _game->getHospitalDoor()); }
  // A whole stage up to the drop at the hospital's door.
  void playStage() {
    arrive();
    if (_game->getMode() != 1) pandaOntoStretcher();
    load();
    drive();
    unload();
    deliver();
  }

  Ambulance* _game = nullptr;
};
