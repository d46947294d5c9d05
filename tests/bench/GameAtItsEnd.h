#pragma once
// A game scene played by the scripted child until its end layer has flown
// in, for the whole-scene benchmark pairs: one frame of the whole scene
// (update, actions, particles and the draw list, no rasteriser), against
// building the same draw list alone from the frozen tree.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"
#include "game/app/SharedGameState.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/Harness.h"
#include "DrawListBench.h"

struct GameAtItsEnd {
  harness::Harness harness;
  ScriptedChild child;

  // Plays `scene` for at most `maxFrames` frames.
  template <class CreateScene>
  GameAtItsEnd(CreateScene createScene, int maxFrames) {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(TG_ASSET_ROOT);
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
    resetSharedGameState();
    harness.runScene(createScene());
    child.start();
    for (int i = 0; i < maxFrames && !atTheEndLayer(); ++i) harness.step();
    child.stop();  // the end layer stays; no next press
    harness.advance(1.f);
  }
  bool atTheEndLayer() const { return harness.runningScene()->findChildRecursive("btnNext") != nullptr; }

  // The whole frame, stepped `state` times.
  void benchWholeFrame(benchmark::State& state, const char* game) {
    for (auto _ : state) harness.step();
    state.counters["draws"] = static_cast<double>(eng::Director::getInstance()->getDrawQueue().commands().size());
    if (!atTheEndLayer()) state.SkipWithError((std::string(game) + " did not reach its end layer").c_str());
  }
  // Only the draw list of the frozen tree.
  void benchDrawList(benchmark::State& state) {
    eng::Scene* scene = harness.runningScene();
    benchDrawListOf(state, scene);
  }
};
