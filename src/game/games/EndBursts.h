#pragma once
// The celebration between a game's win and its end layer: bursts of
// "Par/FireTruck/parEndGame.plist" fall at random places every 1.5 s, and
// 7 s after the win the bursts stop and the shared end layer opens.

#include "engine/core/Ref.h"
#include "engine/particle/ParticleSystem.h"

namespace eng {
class Node;
}

class EndBursts {
 public:
  static constexpr const char* kBurstFile = "Par/FireTruck/parEndGame.plist";
  static constexpr float kBurstEvery = 1.5f;
  static constexpr float kEndLayerAfter = 7.f;
  static constexpr int kBurstZ = 500;

  // Starts both sequences on `timer` (the scene document's root); the
  // bursts go onto `layer`, which also gets the end layer.
  void start(eng::Node* layer, eng::Node* timer);
  // Two new bursts in place of the last two.
  void burst();
  // Stops the bursts and opens the end layer.
  void finish();

  eng::ParticleSystem* first() const { return _first; }
  eng::ParticleSystem* second() const { return _second; }

 private:
  eng::Node* _layer = nullptr;  // the game's layer, which owns the timer too
  eng::Node* _timer = nullptr;
  eng::RefPtr<eng::ParticleSystem> _first;
  eng::RefPtr<eng::ParticleSystem> _second;
};
