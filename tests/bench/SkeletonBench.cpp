// One frame of 30 skeletons of 20 bones: advance the animation, pose
// (setup pose, timelines, world transforms) and draw one quad per bone into
// a DrawQueue, beside the same bone arithmetic written as plain loops.

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/DrawQueue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

constexpr int kSkeletons = 30;
constexpr int kBones = 20;
constexpr float kFrame = 0.02f;

// A two-armed tree of 20 bones, one slot and region per bone, and one
// animation that swings every bone through three keys.
std::string benchJson() {
  std::ostringstream bones, slots, skin, timelines;
  for (int i = 0; i < kBones; ++i) {
    const char* comma = i ? ", " : "";
    bones << comma << "{\"name\": \"b" << i << "\"";
    if (i > 0) bones << ", \"parent\": \"b" << (i < 3 ? 0 : i - 2) << "\"";
    bones << ", \"x\": 12, \"y\": 3, \"rotation\": " << i * 7 % 30 << "}";
    slots << comma << "{\"name\": \"b" << i << "\", \"bone\": \"b" << i << "\", \"attachment\": \"part\"}";
    skin << comma << "\"b" << i << "\": {\"part\": {\"width\": 14, \"height\": 8}}";
    timelines << comma << "\"b" << i
              << "\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": 25}, "
                 "{\"time\": 1, \"angle\": 0}]}";
  }
  std::ostringstream json;
  json << "{\"bones\": [" << bones.str() << "], \"slots\": [" << slots.str() << "], \"skins\": {\"default\": {"
       << skin.str() << "}}, \"animations\": {\"swing\": {\"bones\": {" << timelines.str() << "}}}}";
  return json.str();
}

eng::SkeletonDataPtr benchData() {
  return eng::SkeletonJson::parse(benchJson(), eng::SkeletonAtlas::parse("p.png\n\tsize: 16, 16\npart\n\tbounds: 0, 0, 14, 8\n", "b"),
                                  1.f, "bench.json");
}

void BM_Skeletons(benchmark::State& state) {
  eng::setStderrLogging(false);
  eng::SkeletonDataPtr data = benchData();
  auto root = eng::Node::create();
  for (int i = 0; i < kSkeletons; ++i) {
    auto skeleton = eng::SkeletonAnimation::createWithData(data);
    skeleton->setPosition(40.f * static_cast<float>(i), 200.f);
    skeleton->setAnimation(0, "swing", true);
    skeleton->update(0.013f * static_cast<float>(i));
    root->addChild(skeleton);
  }
  eng::DrawQueue queue;
  for (auto _ : state) {
    queue.clear();
    for (const auto& child : root->getChildren()) child->update(kFrame);
    root->visit(queue, eng::AffineTransform::identity());
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(queue.vertices().size() / 4);
}
BENCHMARK(BM_Skeletons)->Unit(benchmark::kMicrosecond);

// The same work without the runtime: local values from three keys, parent
// before child world transforms, four corners per bone, one quad each.
void BM_Skeletons_Bare(benchmark::State& state) {
  struct BareBone {
    int parent;
    float x, y, setupRotation;
    eng::AffineTransform world;
  };
  std::vector<std::vector<BareBone>> skeletons(kSkeletons);
  std::vector<float> times(kSkeletons);
  for (int s = 0; s < kSkeletons; ++s) {
    for (int i = 0; i < kBones; ++i)
      skeletons[static_cast<size_t>(s)].push_back(
          BareBone{i == 0 ? -1 : (i < 3 ? 0 : i - 2), 12.f, 3.f, static_cast<float>(i * 7 % 30), {}});
    times[static_cast<size_t>(s)] = 0.013f * static_cast<float>(s);
  }
  const float keyTimes[3] = {0.f, 0.5f, 1.f}, keyAngles[3] = {0.f, 25.f, 0.f};
  const eng::Vec2 corners[4] = {{-7, -4}, {7, -4}, {7, 4}, {-7, 4}};
  eng::DrawQueue queue;
  eng::Vertex quad[4];
  for (auto _ : state) {
    queue.clear();
    for (int s = 0; s < kSkeletons; ++s) {
      float& time = times[static_cast<size_t>(s)];
      time += kFrame;
      float t = std::fmod(time, 1.f);
      int k = t < keyTimes[1] ? 0 : 1;
      float along = (t - keyTimes[k]) / (keyTimes[k + 1] - keyTimes[k]);
      float angle = keyAngles[k] + (keyAngles[k + 1] - keyAngles[k]) * along;
      eng::AffineTransform node = eng::AffineTransform::translation(40.f * static_cast<float>(s), 200.f);
      std::vector<BareBone>& bones = skeletons[static_cast<size_t>(s)];
      for (BareBone& bone : bones) {
        float r = eng::degreesToRadians(bone.setupRotation + angle);
        float c = std::cos(r), sn = std::sin(r);
        eng::AffineTransform local{c, sn, -sn, c, bone.x, bone.y};
        bone.world = bone.parent < 0 ? local : local.then(bones[static_cast<size_t>(bone.parent)].world);
        eng::AffineTransform toWorld = bone.world.then(node);
        for (int i = 0; i < 4; ++i) {
          quad[i].position = toWorld.apply(corners[i]);
          quad[i].uv = {0, 0};
          quad[i].color = eng::Color4B{};
        }
        queue.addQuad(nullptr, quad, eng::BlendMode::Normal, 0.f);
      }
    }
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(queue.vertices().size() / 4);
}
BENCHMARK(BM_Skeletons_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
