// Loading a scene document of about a thousand nodes, against parsing the
// same text with rapidjson alone; one frame of a timeline that moves a
// hundred nodes, against the same interpolation in plain loops.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scenefile/SceneDocument.h"

namespace {

using namespace eng;

// 100 groups of 10 nodes with positions, scales and colours.
std::string bigDocument() {
  std::string groups;
  for (int g = 0; g < 100; ++g) {
    std::string children;
    for (int c = 0; c < 10; ++c)
      children += std::string(c ? "," : "") + R"({"type": "node", "name": "n)" + std::to_string(g * 10 + c) +
                  R"(", "position": [12.5, 40], "scale": [1.2, 0.8], "color": [200, 100, 50], "opacity": 200})";
    groups += std::string(g ? "," : "") + R"({"type": "node", "name": "g)" + std::to_string(g) +
              R"(", "children": [)" + children + "]}";
  }
  std::string tracks;
  for (int t = 0; t < 100; ++t)
    tracks += std::string(t ? "," : "") + R"({"node": "n)" + std::to_string(t * 10) +
              R"(", "position": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [100, 50]}, {"frame": 60, "value": [0, 0]}],
               "rotation": [{"frame": 0, "value": 0}, {"frame": 60, "value": 360}],
               "opacity": [{"frame": 0, "value": 0}, {"frame": 60, "value": 255}]})";
  return R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node", "children": [)" +
         groups + R"(]}, "timeline": {"frameRate": 60, "duration": 60, "tracks": [)" + tracks + "]}}";
}

void BM_SceneDocumentLoad(benchmark::State& state) {
  setStderrLogging(false);
  const std::string text = bigDocument();
  for (auto _ : state) benchmark::DoNotOptimize(SceneDocument::loadFromString(text, "bench.csb"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SceneDocumentLoad)->Unit(benchmark::kMicrosecond);

void BM_SceneDocumentLoad_Bare(benchmark::State& state) {
  const std::string text = bigDocument();
  for (auto _ : state) {
    rapidjson::Document json;
    json.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    benchmark::DoNotOptimize(json.IsObject());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SceneDocumentLoad_Bare)->Unit(benchmark::kMicrosecond);

void BM_TimelineFrame(benchmark::State& state) {
  setStderrLogging(false);
  const std::string text = bigDocument();
  RefPtr<Node> root = SceneDocument::loadFromString(text, "bench.csb");
  RefPtr<ActionTimeline> timeline = SceneDocument::loadTimelineFromString(text, "bench.csb");
  timeline->bindTracks(root);
  timeline->gotoFrameAndPlay(0, true);
  for (auto _ : state) timeline->advance(1.f / 60.f);
  timeline->unbindTracks();
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

// The same poses as plain interpolation over plain structs.
void BM_TimelineFrame_Bare(benchmark::State& state) {
  struct Pose {
    float x = 0, y = 0, rotation = 0, opacity = 0;
  };
  std::vector<Pose> poses(100);
  float frame = 0.f;
  for (auto _ : state) {
    frame += 1.f;
    if (frame > 60.f) frame -= 60.f;
    float t = frame <= 30.f ? frame / 30.f : (60.f - frame) / 30.f;
    for (Pose& p : poses) {
      p.x = 100.f * t;
      p.y = 50.f * t;
      p.rotation = 6.f * frame;
      p.opacity = 255.f * frame / 60.f;
    }
    benchmark::DoNotOptimize(poses.data());
  }
}
BENCHMARK(BM_TimelineFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
