#pragma once
// How the scripted child rides the train: it holds the drive button while
// the button answers, lets go at each stop, drags each waiting passenger
// onto the car with its seats, and each seat of the station's pair onto a
// silhouette that still blinks, then drives on to the last strip. The
// passengers, seats and cars are found in the ride as it runs.

#include <memory>

#include "game/games/transport/ScriptedFinger.h"

class TrainRace;

class TrainChildScript : public ChildScript {
 public:
  explicit TrainChildScript(TrainRace* ride);
  void update(float dt, ChildHands& hands) override;

  static constexpr int kGoFinger = 0;

 private:
  // One look at a station: the next drag, or a short wait.
  void lookAtStation(ScriptedFinger& finger);

  TrainRace* _ride;
  // The station's drags; made anew at each station, so that a drag the
  // train drove off from is not carried on at the next one.
  std::unique_ptr<PacedChildScript> _station;
};
