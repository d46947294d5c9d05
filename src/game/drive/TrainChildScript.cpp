#include "game/drive/TrainChildScript.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/drive/TrainRace.h"

namespace {

// Seconds the child waits while the train pulls in or out.
constexpr float kWaitSeconds = 0.3f;

}  // namespace

TrainChildScript::TrainChildScript(TrainRace* ride) : _ride(ride) {}

void TrainChildScript::update(float dt, ChildHands& hands) {
  if (_ride->isEnded()) {
    hands.releaseAll();
    return;
  }
  eng::ui::Button* go = _ride->getGoButton();
  const bool atStation = _ride->getStop() != TrainRace::Stop::None;
  if (!atStation && _station) {
    if (hands.isDown(PacedChildScript::kFinger)) hands.release(PacedChildScript::kFinger);
    _station.reset();
  }
  if (!atStation && go->isEnabled() && !_ride->isStanding()) {
    // A touch the button let go of (it was disabled under the finger)
    // drives nothing: lift the finger and press again.
    if (hands.isDown(kGoFinger) && !_ride->isGoHeld()) hands.release(kGoFinger);
    else if (!hands.isDown(kGoFinger)) hands.press(kGoFinger, ChildHands::centreOf(go));
    return;
  }
  if (hands.isDown(kGoFinger)) hands.release(kGoFinger);
  if (!atStation) return;
  if (!_station)
    _station = std::make_unique<PacedChildScript>([this](ScriptedFinger& finger) { lookAtStation(finger); });
  _station->update(dt, hands);
}

void TrainChildScript::lookAtStation(ScriptedFinger& finger) {
  // Nothing is where it will be while the train pulls in.
  if (_ride->getTrain()->getNumberOfRunningActions() > 0) {
    finger.waitFor(kWaitSeconds);
    return;
  }
  const std::vector<eng::Sprite*>& passengers = _ride->getPassengers();
  if (_ride->getStop() == TrainRace::Stop::Station1) {
    for (eng::Sprite* passenger : passengers) {
      if (passenger->getOpacity() < 255) continue;  // boarded, or still fading in
      const bool monkey = passenger->getName().rfind("monkey", 0) == 0;
      finger.drag(ChildHands::centreOf(passenger),
                  ChildHands::centreOf(monkey ? _ride->getCarMonkey() : _ride->getCarDuck()));
      return;
    }
    return;
  }
  const bool ducks = _ride->getStop() == TrainRace::Stop::Station2;
  const int pair[] = {ducks ? 0 : 1, ducks ? 2 : 3};
  for (const char* name : ducks ? std::vector<const char*>{"duck", "duck_0"}
                                : std::vector<const char*>{"monkey", "monkey_0"}) {
    eng::Sprite* seat = _ride->seat(name);
    if (!seat || !seat->isVisible()) continue;
    for (int passenger : pair) {
      if (_ride->isSilhouetteFilled(passenger)) continue;
      finger.drag(ChildHands::centreOf(seat), ChildHands::centreOf(passengers[static_cast<size_t>(passenger)]));
      return;
    }
  }
}
