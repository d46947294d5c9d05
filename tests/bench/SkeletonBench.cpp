// One frame of 30 skeletons of 20 bones: advance the animation, pose
// (setup pose, timelines, world transforms) and draw one quad per bone into
// a DrawQueue, beside the same work written as plain loops: every bone
// finds its own timeline's keys and both sides fill the queue with the same
// vertices, which each benchmark checks before it starts timing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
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

// The runtime's side: skeleton nodes under a root, updated and visited.
class RealSkeletons {
 public:
  RealSkeletons() : _root(eng::Node::create()) {
    eng::SkeletonDataPtr data = benchData();
    for (int i = 0; i < kSkeletons; ++i) {
      auto skeleton = eng::SkeletonAnimation::createWithData(data);
      skeleton->setPosition(40.f * static_cast<float>(i), 200.f);
      skeleton->setAnimation(0, "swing", true);
      skeleton->update(0.013f * static_cast<float>(i));
      _root->addChild(skeleton);
    }
  }
  // Out of line, so that a profiler can count one frame of each side.
  [[gnu::noinline]] void frame(eng::DrawQueue& queue) {
    queue.clear();
    for (const auto& child : _root->getChildren()) child->update(kFrame);
    _root->visit(queue, eng::AffineTransform::identity());
  }

 private:
  eng::RefPtr<eng::Node> _root;
};

// The same work without the runtime: each bone's local value from its own
// three keys, parent before child world transforms, one quad per bone added
// to the queue the way the runtime adds it.
class BareSkeletons {
 public:
  BareSkeletons() : _skeletons(kSkeletons), _times(kSkeletons) {
    for (int s = 0; s < kSkeletons; ++s) {
      for (int i = 0; i < kBones; ++i)
        _skeletons[static_cast<size_t>(s)].push_back(BareBone{
            i == 0 ? -1 : (i < 3 ? 0 : i - 2), 12.f, 3.f, static_cast<float>(i * 7 % 30), {0.f, 0.5f, 1.f},
            {0.f, 25.f, 0.f}, {}});
      _times[static_cast<size_t>(s)] = 0.013f * static_cast<float>(s);
    }
  }
  // Out of line, so that a profiler can count one frame of each side.
  [[gnu::noinline]] void frame(eng::DrawQueue& queue) {
    static const eng::Vec2 kCorners[4] = {{-7, -4}, {7, -4}, {7, 4}, {-7, 4}};
    static const eng::Vec2 kUvs[4] = {};
    queue.clear();
    for (int s = 0; s < kSkeletons; ++s) {
      float& time = _times[static_cast<size_t>(s)];
      time += kFrame;
      float t = std::fmod(time, 1.f);
      eng::AffineTransform node = eng::AffineTransform::translation(40.f * static_cast<float>(s), 200.f);
      std::vector<BareBone>& bones = _skeletons[static_cast<size_t>(s)];
      for (BareBone& bone : bones) {
        int k = 0;
        while (k + 2 < kKeys && t >= bone.keyTimes[k + 1]) ++k;
        float along = (t - bone.keyTimes[k]) / (bone.keyTimes[k + 1] - bone.keyTimes[k]);
        float angle = bone.keyAngles[k] + (bone.keyAngles[k + 1] - bone.keyAngles[k]) * along;
        float r = eng::degreesToRadians(bone.setupRotation + angle);
        float c = std::cos(r), sn = std::sin(r);
        eng::AffineTransform local{c, sn, -sn, c, bone.x, bone.y};
        bone.world = bone.parent < 0 ? local : local.then(bones[static_cast<size_t>(bone.parent)].world);
        queue.addTransformedQuad(nullptr, bone.world.then(node), kCorners, kUvs, eng::Color4B{},
                                 eng::BlendMode::Normal, 0.f);
      }
    }
  }

 private:
  static constexpr int kKeys = 3;
  struct BareBone {
    int parent;
    float x, y, setupRotation;
    float keyTimes[kKeys], keyAngles[kKeys];
    eng::AffineTransform world;
  };
  std::vector<std::vector<BareBone>> _skeletons;
  std::vector<float> _times;
};

// Both sides must draw the same frames for the pair to mean anything.
bool sidesDrawTheSame() {
  RealSkeletons real;
  BareSkeletons bare;
  eng::DrawQueue realQueue, bareQueue;
  for (int frame = 0; frame < 80; ++frame) {
    real.frame(realQueue);
    bare.frame(bareQueue);
    const auto& a = realQueue.vertices();
    const auto& b = bareQueue.vertices();
    if (a.size() != b.size() || realQueue.indices() != bareQueue.indices()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (std::fabs(a[i].position.x - b[i].position.x) > 1e-3f || std::fabs(a[i].position.y - b[i].position.y) > 1e-3f ||
          std::memcmp(&a[i].uv, &b[i].uv, sizeof a[i].uv) != 0 || a[i].color != b[i].color)
        return false;
    }
  }
  return true;
}

template <typename Side>
void runSide(benchmark::State& state) {
  eng::setStderrLogging(false);
  if (!sidesDrawTheSame()) {
    state.SkipWithError("the runtime and the bare loops draw different vertices");
    return;
  }
  Side side;
  eng::DrawQueue queue;
  for (auto _ : state) {
    side.frame(queue);
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(queue.vertices().size() / 4);
}

void BM_Skeletons(benchmark::State& state) { runSide<RealSkeletons>(state); }
BENCHMARK(BM_Skeletons)->Unit(benchmark::kMicrosecond);

void BM_Skeletons_Bare(benchmark::State& state) { runSide<BareSkeletons>(state); }
BENCHMARK(BM_Skeletons_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
