// One frame of 10,000 nodes running move/scale/fade sequences, against the
// same interpolation written as plain loops over plain structs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

constexpr int kNodes = 10000;
constexpr float kLong = 1e6f;    // steps that never end during the run
// A tenth of kFrame, so two short steps in a row, 0.0002 s, still end within one frame of 0.001 s.
constexpr float kShort = 1e-4f;  // steps that are over after the warm-up
constexpr float kFrame = 1e-3f;

// A third of the nodes is in each step of its sequence: moving, scaling, fading.
RefPtr<Action> sequenceInStep(int step) {
  // The steps before the chosen one are short and the fade is always long. For step 1 the move
  // lasts 0.0001 s and the scale then holds the sequence; for step 2 both are short and the fade
  // is reached.
  return Sequence::create({MoveBy::create(step == 0 ? kLong : kShort, {100, 0}),
                           ScaleBy::create(step == 1 ? kLong : kShort, 2.f),
                           FadeTo::create(kLong, 0)});
}

void BM_ActionSequenceFrame(benchmark::State& state) {
  setStderrLogging(false);
  Director* director = Director::getInstance();
  director->reset();
  RefPtr<Scene> scene = Scene::create();
  director->runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(sequenceInStep(i % 3));
  }
  ActionManager* actions = director->getActionManager();
  actions->update(kFrame);  // the start frame
  actions->update(kFrame);  // past the short steps
  // Only the action manager is timed, with no scene update and no draw list, to match the bare
  // loop.
  for (auto _ : state) actions->update(kFrame);
  state.SetItemsProcessed(state.iterations() * kNodes);
  director->reset();
}
BENCHMARK(BM_ActionSequenceFrame)->Unit(benchmark::kMicrosecond);

struct BareNode {
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  uint8_t opacity = 255;
};
struct BareMove {
  float startX = 0, startY = 0, previousX = 0, previousY = 0, deltaX = 100, deltaY = 0;
};
struct BareScale {
  float startX = 1, startY = 1, endX = 2, endY = 2;
};
struct BareFade {
  float start = 255, end = 0;
};
struct BareAction {
  int step;
  // Double, because a float sum would stop growing at 32768, where half the gap between floats is
  // larger than the 0.001 added each frame.
  double elapsed = 0;
  float duration = kLong;
  BareMove move;
  BareScale scale;
  BareFade fade;
};

void BM_ActionSequenceFrame_Bare(benchmark::State& state) {
  std::vector<BareNode> nodes(kNodes);
  std::vector<BareAction> actions;
  actions.reserve(kNodes);
  for (int i = 0; i < kNodes; ++i) actions.push_back({i % 3, 0.0, kLong, {}, {}, {}});
  for (auto _ : state) {
    for (int i = 0; i < kNodes; ++i) {
      BareAction& a = actions[static_cast<size_t>(i)];
      BareNode& n = nodes[static_cast<size_t>(i)];
      a.elapsed += kFrame;
      const float t = static_cast<float>(a.elapsed / a.duration);
      if (a.step == 0) {
        // The start absorbs whatever moved the node since the last write: with start 0, previous 5
        // and x now 8, it becomes 3. Nothing else moves these nodes, so the shift here is zero,
        // but its cost still counts.
        a.move.startX += n.x - a.move.previousX;
        a.move.startY += n.y - a.move.previousY;
        n.x = a.move.startX + a.move.deltaX * t;
        n.y = a.move.startY + a.move.deltaY * t;
        a.move.previousX = n.x;
        a.move.previousY = n.y;
      } else if (a.step == 1) {
        n.scaleX = a.scale.startX + (a.scale.endX - a.scale.startX) * t;
        n.scaleY = a.scale.startY + (a.scale.endY - a.scale.startY) * t;
      } else {
        // Rounded, not cut: at t = 0.001 the value 254.745 gives 255, while the cast alone would
        // give 254.
        n.opacity = static_cast<uint8_t>(std::lround(a.fade.start + (a.fade.end - a.fade.start) * t));
      }
    }
    // Together with the clobber, this makes the stores to the nodes count as used, so the compiler
    // can't drop them.
    benchmark::DoNotOptimize(nodes.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ActionSequenceFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
