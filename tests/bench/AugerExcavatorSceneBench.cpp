// The auger-excavator game's busiest frame: the watering can held over a
// tree that has just grown, water pouring and the shine bursting over its
// crown, the other trees and the table on screen. One frame of the whole
// scene (update, actions, particles and the draw list, no rasteriser),
// against building the same draw list alone from the frozen tree
// (bench/SceneFrames.h). Against the 20 ms frame budget.
#include <benchmark/benchmark.h>

#include "game/games/construction/AugerExcavator.h"
#include "game/games/construction/AugerExcavatorChildScript.h"
#include "harness/Harness.h"
#include "bench/SceneFrames.h"

namespace {

// The orchard played by the scripted child's own script up to the watering,
// then the can held over the first tree until it is full grown.
struct OrchardWatering {
  harness::Harness harness;
  AugerExcavator* game = nullptr;

  OrchardWatering() {
    bench::useRealContent();
    harness.runScene(AugerExcavator::createScene());
    harness.step();
    for (const auto& child : harness.runningScene()->getChildren())
      if (auto* layer = dynamic_cast<AugerExcavator*>(child.get())) game = layer;
    if (!game) return;
    {
      ChildHands hands;
      AugerExcavatorChildScript script(*game);
      for (int i = 0; i < 5000 && game->stage() != AugerExcavator::Stage::Watering; ++i) {
        harness.step();
        script.update(harness.frameTime(), hands);
      }
    }
    harness.advance(1.2f);  // the table has slid in
    eng::ui::Button* can = game->activeToolButton();
    if (!can) return;
    const eng::Size size = can->getContentSize();
    const eng::Vec2 over = harness::Harness::centreOf(game->trees()[0]) -
                           (game->spouts()[0]->getPosition() - eng::Vec2{size.width / 2, size.height / 2});
    harness.touchDown(harness::Harness::centreOf(can));
    for (int i = 0; i < 50; ++i) {
      harness.touchMove(over + eng::Vec2{static_cast<float>(i % 2) * 4, 0});
      harness.step();
    }
  }
  bool wateredATree() const {
    return game && game->spouts()[0]->getName() == AugerExcavator::kDoneName;
  }
};

void augerWateringFrame(benchmark::State& state, bench::Side side) {
  OrchardWatering orchard;
  if (!orchard.wateredATree()) {
    state.SkipWithError("the orchard did not get to its watering");
    return;
  }
  bench::timeScene(state, {[&] { orchard.harness.step(); }}, side);
}

void BM_AugerWateringFrame(benchmark::State& state) { augerWateringFrame(state, bench::Side::Whole); }
void BM_AugerWateringFrame_Bare(benchmark::State& state) { augerWateringFrame(state, bench::Side::Bare); }
BENCHMARK(BM_AugerWateringFrame)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_AugerWateringFrame_Bare)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
