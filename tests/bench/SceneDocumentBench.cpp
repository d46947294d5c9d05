// Loading a scene document of about a thousand nodes, against parsing the
// same text with rapidjson and building the same nodes from it with no
// checks; one frame of a timeline that moves a hundred nodes, against the
// same keyframes interpolated in plain loops onto the same nodes. Each bare
// side first checks that it gives what the engine gives.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scenefile/SceneDocument.h"

namespace {

using namespace eng;

// 100 groups of 10 nodes with positions, scales and colours.
std::string bigDocument() {
  // The tree comes to 1 root, 100 groups and 1000 leaves, 1101 nodes. Each comma goes before an
  // item and is left out for the first, as JSON allows none after the last.
  std::string groups;
  for (int g = 0; g < 100; ++g) {
    std::string children;
    // Leaf names run on across the groups: child 3 of group 7 is n73. No two leaves share a name,
    // which the lookups by name rely on.
    for (int c = 0; c < 10; ++c)
      children += std::string(c ? "," : "") + R"({"type": "node", "name": "n)" + std::to_string(g * 10 + c) +
                  R"(", "position": [12.5, 40], "scale": [1.2, 0.8], "color": [200, 100, 50], "opacity": 200})";
    groups += std::string(g ? "," : "") + R"({"type": "node", "name": "g)" + std::to_string(g) +
              R"(", "children": [)" + children + "]}";
  }
  std::string tracks;
  // Track t names n0, n10 and so on up to n990, the first leaf of each group. PlainTimeline
  // repeats these names and keys by hand, so change both together.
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
  // The returned tree is a temporary, so its release falls inside the iteration and is timed, as
  // in the bare loop.
  for (auto _ : state) benchmark::DoNotOptimize(SceneDocument::loadFromString(text, "bench.csb"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SceneDocumentLoad)->Unit(benchmark::kMicrosecond);

// The same nodes built straight from rapidjson's tree, with no checks: the
// members this document has, set on the nodes the loader makes.
RefPtr<Node> buildPlainly(const rapidjson::Value& json) {
  // Every object in this document has a name, so that is read unguarded. The other members are
  // asked for first, because groups and the root lack most of them and rapidjson asserts on a
  // missing member.
  RefPtr<Node> node = Node::create();
  node->setName(json["name"].GetString());
  if (json.HasMember("position")) {
    const rapidjson::Value& p = json["position"];
    node->setPosition(p[0].GetFloat(), p[1].GetFloat());
  }
  if (json.HasMember("scale")) {
    const rapidjson::Value& k = json["scale"];
    node->setScale(k[0].GetFloat(), k[1].GetFloat());
  }
  if (json.HasMember("color")) {
    const rapidjson::Value& c = json["color"];
    node->setColor(Color3B{static_cast<uint8_t>(c[0].GetInt()), static_cast<uint8_t>(c[1].GetInt()),
                           static_cast<uint8_t>(c[2].GetInt())});
  }
  if (json.HasMember("opacity")) node->setOpacity(static_cast<uint8_t>(json["opacity"].GetInt()));
  if (json.HasMember("children"))
    for (const rapidjson::Value& child : json["children"].GetArray()) node->addChild(buildPlainly(child));
  return node;
}

RefPtr<Node> loadPlainly(const std::string& text) {
  rapidjson::Document json;
  // The iterative flag keeps nesting off the call stack. The parsed values belong to json, so the
  // tree must be finished before this function returns.
  json.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return buildPlainly(json["root"]);
}

// Whether two trees have the same names and properties, node for node.
bool sameTree(const Node& a, const Node& b) {
  // Floats are compared exactly, so both sides must narrow 1.2 and 0.8 to the same float. Equal
  // child counts are settled here, before the loop indexes both lists with one counter.
  if (a.getName() != b.getName() || a.getPosition() != b.getPosition() || a.getScaleX() != b.getScaleX() ||
      a.getScaleY() != b.getScaleY() || a.getOpacity() != b.getOpacity() || !(a.getColor() == b.getColor()) ||
      a.getChildren().size() != b.getChildren().size())
    return false;
  for (size_t i = 0; i < a.getChildren().size(); ++i)
    if (!sameTree(*a.getChildren()[i], *b.getChildren()[i])) return false;
  return true;
}

void BM_SceneDocumentLoad_Bare(benchmark::State& state) {
  setStderrLogging(false);
  const std::string text = bigDocument();
  RefPtr<Node> loaded = SceneDocument::loadFromString(text, "bench.csb");
  if (!loaded || !sameTree(*loaded, *loadPlainly(text))) {
    state.SkipWithError("the plain build does not give the loader's tree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(loadPlainly(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SceneDocumentLoad_Bare)->Unit(benchmark::kMicrosecond);

constexpr float kTimelineFrame = 1.f / 60.f;

// The document's tree with its timeline bound and playing from frame 0.
struct PlayingTimeline {
  // Declared first and so destroyed last: the destructor body unbinds the tracks while the nodes
  // are still held. If either load fails nothing is bound, so callers check ok() before using the
  // timeline.
  RefPtr<Node> root;
  RefPtr<ActionTimeline> timeline;
  explicit PlayingTimeline(const std::string& text)
      : root(SceneDocument::loadFromString(text, "bench.csb")),
        timeline(SceneDocument::loadTimelineFromString(text, "bench.csb")) {
    if (!root || !timeline) return;
    timeline->bindTracks(root);
    timeline->gotoFrameAndPlay(0, true);
  }
  ~PlayingTimeline() {
    if (timeline) timeline->unbindTracks();
  }
  bool ok() const { return root && timeline; }
};

void BM_TimelineFrame(benchmark::State& state) {
  setStderrLogging(false);
  PlayingTimeline playing(bigDocument());
  if (!playing.ok()) {
    state.SkipWithError("the document did not load");
    return;
  }
  for (auto _ : state) playing.timeline->advance(kTimelineFrame);
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

// The document's tracks as plain keyframe arrays, posing the same nodes.
struct PlainKey {
  // Position keeps x in a and y in b; rotation and opacity use a and leave b at 0.
  float frame, a, b;
};
struct PlainTrack {
  Node* node;
  std::vector<PlainKey> position, rotation, opacity;
};

// The linear value between the keys around `frame` (the last one after it).
PlainKey sampled(const std::vector<PlainKey>& keys, float frame) {
  // Needs at least one key, in rising frame order. The scan stops at the first key later than the
  // frame, so the divisor below is above zero. For position at frame 45, next is 2, t is (45 - 30)
  // / (60 - 30) = 0.5 and the result is (50, 25).
  size_t next = 0;
  while (next < keys.size() && keys[next].frame <= frame) ++next;
  if (next == 0) return keys.front();
  const PlainKey& k = keys[next - 1];
  if (next == keys.size()) return k;
  const PlainKey& n = keys[next];
  const float t = (frame - k.frame) / (n.frame - k.frame);
  return {frame, k.a + (n.a - k.a) * t, k.b + (n.b - k.b) * t};
}

struct PlainTimeline {
  static constexpr float kLength = 60.f;
  std::vector<PlainTrack> tracks;
  float frame = 0.f;

  explicit PlainTimeline(Node* root) {
    for (int t = 0; t < 100; ++t) {
      Node* node = root->findChildRecursive("n" + std::to_string(t * 10));
      // A node that is not found just leaves tracks shorter; samePoses catches that by the count.
      if (!node) continue;
      tracks.push_back(
          {node, {{0, 0, 0}, {30, 100, 50}, {60, 0, 0}}, {{0, 0, 0}, {60, 360, 0}}, {{0, 0, 0}, {60, 255, 0}}});
    }
  }
  void advance() {
    // One step is one document frame, taken before posing, so the first call poses frame 1.
    // Reaching 60 wraps to 0, and 61.5 would wrap to 1.5.
    frame += kTimelineFrame * 60.f;
    if (frame >= kLength) frame = std::fmod(frame - kLength, kLength);
    for (const PlainTrack& track : tracks) {
      const PlainKey p = sampled(track.position, frame);
      track.node->setPosition(p.a, p.b);
      track.node->setRotation(sampled(track.rotation, frame).a);
      // Rounds to the nearest whole value: frame 30 gives 127.5, stored as 128. samePoses allows a
      // difference of 1 here.
      track.node->setOpacity(static_cast<uint8_t>(std::lround(sampled(track.opacity, frame).a)));
    }
  }
};

// Whether both ways pose every animated node alike after `frames` frames.
bool samePoses(const std::string& text, int frames) {
  // Each side gets its own tree, or one would overwrite the other's poses. They are compared once,
  // after the last frame, with nodes paired by name.
  PlayingTimeline playing(text);
  RefPtr<Node> plainRoot = SceneDocument::loadFromString(text, "bench.csb");
  if (!playing.ok() || !plainRoot) return false;
  PlainTimeline plain(plainRoot);
  if (plain.tracks.size() != 100) return false;
  for (int i = 0; i < frames; ++i) {
    playing.timeline->advance(kTimelineFrame);
    plain.advance();
  }
  for (const PlainTrack& track : plain.tracks) {
    const Node* node = playing.root->findChildRecursive(track.node->getName());
    if (!node || node->getPosition().distance(track.node->getPosition()) > 0.01f ||
        std::fabs(node->getRotation() - track.node->getRotation()) > 0.01f ||
        std::abs(node->getOpacity() - track.node->getOpacity()) > 1)
      return false;
  }
  return true;
}

void BM_TimelineFrame_Bare(benchmark::State& state) {
  setStderrLogging(false);
  const std::string text = bigDocument();
  // 97 frames run past the end at 60, so the wrap is tested too. They stop near frame 37, between
  // keys: x is about 76.7, rotation 222 and opacity 157.
  if (!samePoses(text, 97)) {
    state.SkipWithError("the plain timeline does not pose the nodes as the engine's does");
    return;
  }
  // Held here for the whole run, because the tracks in plain keep raw pointers to its nodes.
  RefPtr<Node> root = SceneDocument::loadFromString(text, "bench.csb");
  PlainTimeline plain(root);
  for (auto _ : state) plain.advance();
}
BENCHMARK(BM_TimelineFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
