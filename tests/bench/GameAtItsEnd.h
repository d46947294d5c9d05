#pragma once
// A game scene played by the scripted child until its end layer has flown
// in, for the whole-scene benchmark pairs (bench/SceneFrames.h).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

struct GameAtItsEnd {
  harness::Harness harness;
  ScriptedChild child;

  // Plays `scene` for at most `maxFrames` frames.
  template <class CreateScene>
  GameAtItsEnd(CreateScene createScene, int maxFrames) {
    bench::useRealContent();
    harness.runScene(createScene());
    child.start();
    for (int i = 0; i < maxFrames && !atTheEndLayer(); ++i) harness.step();
    child.stop();  // the end layer stays; no next press
    harness.advance(1.f);
  }
  bool atTheEndLayer() const { return harness.runningScene()->findChildRecursive("btnNext") != nullptr; }

  // One side of the pair.
  void bench(benchmark::State& state, bench::Side side, const char* game) {
    if (!atTheEndLayer()) {
      state.SkipWithError((std::string(game) + " did not reach its end layer").c_str());
      return;
    }
    bench::timeScene(state, {[this] { harness.step(); }}, side);
  }
};
