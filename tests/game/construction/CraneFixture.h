#pragma once
// The two mini-crane games on their packaged content, with helpers that
// play them through touches at the nodes' places on screen.

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/support/GameFixture.h"
#include "harness/ExpectLayout.h"
#include "harness/LayoutCheck.h"

class CraneFixture : public GameFixture {
 protected:
  void TearDown() override {
    eng::pinRandomSeedClock(std::nullopt);
    GameFixture::TearDown();
  }

  // The running scene's layer of type L, or nullptr.
  template <class L>
  L* layer() {
    eng::Scene* scene = game().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* found = dynamic_cast<L*>(child.get())) return found;
    return nullptr;
  }

  // Steps until `done` holds (at most `seconds`); whether it held.
  template <class F>
  bool stepUntil(F done, float seconds = 30.f) {
    for (float t = 0; t < seconds; t += game().frameTime()) {
      if (done()) return true;
      game().step();
    }
    return done();
  }

  // Winch loops still sounding.
  int winchLoopsPlaying() {
    int count = 0;
    for (const auto& call : audio().plays())
      if (call.file == "Music/MiniCrane/MiniCraneLoop.mp3" && call.loop && audio().isPlaying(call.audioId)) ++count;
    return count;
  }
  int playsOf(const std::string& file) {
    int count = 0;
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }

  // Whether each fragment appears in a later line than the one before.
  static bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
    size_t next = 0;
    for (const std::string& line : lines)
      if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
    return next == fragments.size();
  }

  // The house rules hold, and each of `names` is a target that was checked.
  void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }

  void expectEndLayerLayout() { expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"}); }
};

// The screens every state is checked on: tall phones to a tablet.
inline const std::vector<std::pair<int, int>> kCraneScreens = {{1334, 616}, {1334, 750}, {2340, 1080}, {2520, 1080}, {2048, 1536}};
