#pragma once
// The scripted child in the dump truck game: taps the loader for the three
// scoops, presses the truck's button, drags each obstacle of the open
// stretch onto a free spot, swipes up on the button at each hole. Places
// are read from the scene as it stands.

#include <memory>

#include "game/puzzle/ChildScript.h"

class DumpTruck;

class DumpTruckChildScript : public ChildScript {
 public:
  static constexpr float kSwipeUp = 160.f;

  explicit DumpTruckChildScript(DumpTruck& game);
  ~DumpTruckChildScript() override;
  void update(float dt, ChildHands& hands) override;

 private:
  std::unique_ptr<ChildScript> _paced;
};
