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

  // The whole frame, stepped `state` times.
  void benchWholeFrame(benchmark::State& state, const char* game) {
    if (!atTheEndLayer()) {
      state.SkipWithError((std::string(game) + " did not reach its end layer").c_str());
      return;
    }
    bench::timeSceneFrames(state, [this] { harness.step(); });
  }
  // Only the draw list of the frozen tree.
  void benchDrawList(benchmark::State& state, const char* game) {
    if (!atTheEndLayer()) {
      state.SkipWithError((std::string(game) + " did not reach its end layer").c_str());
      return;
    }
    bench::timeBareFrames(state, harness.runningScene());
  }
};
