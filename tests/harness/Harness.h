#pragma once
// A headless director for tests: a fixed-step clock, touches injected in
// design coordinates or at a node, node lookup by path in the running
// scene and every log line captured. Constructing one resets every engine
// service (eng::resetServices: director, caches, settings store, files,
// sounds, the random generator, ...), pins the seed clock and sets the
// director up as the game does (1334 x 750 design width, 0.02 s frames);
// destroying it resets the services again, so no test inherits another's
// world. Set up files and settings after constructing it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace harness {

struct HarnessOptions {
  int frameWidth = 1334;    // pixels of the pretend screen
  int frameHeight = 750;
  float designWidth = 1334.f;
  float designHeight = 750.f;
  float frameTime = 0.02f;  // seconds per step()
  // The seed clock the scenes seed from stands still at this value, so a
  // test's random draws repeat from run to run.
  long seedClock = 1;
};

class Harness {
 public:
  explicit Harness(const HarnessOptions& options = HarnessOptions());
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // --- time
  // One frame of the configured frame time, or of `dt` seconds.
  void step();
  void step(float dt);
  // Frames of the configured length until `seconds` have passed (rounded
  // to the nearest whole frame).
  void advance(float seconds);
  // Seconds stepped since construction.
  double elapsed() const { return _elapsed; }
  float frameTime() const { return _options.frameTime; }

  // --- scenes
  // Runs `scene` as the first scene, or replaces the running one at once.
  void runScene(const eng::RefPtr<eng::Scene>& scene);
  eng::Scene* runningScene() const;
  // Steps frames until no scene change is pending or in progress (at most
  // `maxSeconds`); true when the change finished.
  bool finishTransition(float maxSeconds = 10.f);

  // --- nodes
  // "Root_Node/PageView_1": the first name is searched anywhere below the
  // running scene, each further name among the previous node's children.
  // nullptr (and a log line) when a part is missing.
  eng::Node* find(const std::string& path) const;
  template <class T>
  T* find(const std::string& path) const { return dynamic_cast<T*>(find(path)); }
  // The centre of the node's content rectangle in design coordinates.
  static eng::Vec2 centreOf(const eng::Node* node);

  // --- touches (design coordinates, y up; `id` tells fingers apart)
  void touchDown(eng::Vec2 point, int id = 0);
  void touchMove(eng::Vec2 point, int id = 0);
  void touchUp(eng::Vec2 point, int id = 0);
  void touchCancel(eng::Vec2 point, int id = 0);
  // Down and up at one point, with no frame between.
  void tap(eng::Vec2 point, int id = 0);
  // Taps the node's centre; false (and a log line) without a node.
  bool tapNode(const eng::Node* node, int id = 0);
  bool tapNode(const std::string& path, int id = 0);
  // Down at the first point, one frame and one move per further point, up
  // at the last point.
  void drag(const std::vector<eng::Vec2>& points, int id = 0);
  // From the node's centre to `to` in `moves` even moves.
  bool dragNode(const eng::Node* node, eng::Vec2 to, int moves = 10, int id = 0);

  // --- log
  const eng::LogCapture& logs() const { return *_logs; }
  eng::LogCapture& logs() { return *_logs; }

 private:
  HarnessOptions _options;
  double _elapsed = 0.0;
  std::unique_ptr<eng::LogCapture> _logs;
};

}  // namespace harness
