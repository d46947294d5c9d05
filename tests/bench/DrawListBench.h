#pragma once
// The bare side of the whole-scene benchmark pairs: the draw list of a
// frozen scene tree, built and sorted again each iteration.

#include <benchmark/benchmark.h>

#include "engine/scene/DrawQueue.h"
#include "engine/scene/Scene.h"

inline void benchDrawListOf(benchmark::State& state, eng::Scene* scene) {
  eng::DrawQueue queue;
  for (auto _ : state) {
    queue.clear();
    scene->visit(queue, eng::AffineTransform::identity());
    queue.sort();
    benchmark::DoNotOptimize(queue.commands().size());
  }
}
