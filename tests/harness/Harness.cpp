/*
 * Drives the engine's director and event dispatcher by hand, frame by frame. Time moves through
 * step(float), which the other stepping, scene and drag calls come down to, so _elapsed adds up
 * the frames run. Nodes are looked up from the running scene, centreOf turns them into points, and
 * the touch calls hand those points to the dispatcher. The services are global: constructing or
 * destroying a second harness resets the world of the first.
 */
#include "harness/Harness.h"

#include <cmath>
#include <sstream>

#include "engine/app/Services.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace harness {

using eng::Director;
using eng::Node;
using eng::Vec2;

Harness::Harness(const HarnessOptions& options) : _options(options), _logs(std::make_unique<eng::LogCapture>()) {
  // The reset has to come first, since it would undo the seed clock and the director settings made
  // below.
  eng::resetServices();
  eng::pinRandomSeedClock(options.seedClock);
  Director* director = Director::getInstance();
  director->setFrameSize(options.frameWidth, options.frameHeight);
  director->setDesignResolutionFixedWidth(options.designWidth, options.designHeight);
  director->setAnimationInterval(options.frameTime);
}

Harness::~Harness() { eng::resetServices(); }

// --- time

void Harness::step() { step(_options.frameTime); }

void Harness::step(float dt) {
  Director::getInstance()->mainLoop(dt);
  _elapsed += dt;
}

void Harness::advance(float seconds) {
  // Rounding keeps a float quotient just under a whole number from losing a frame: 0.5 s at 0.02 s
  // gives 25 frames. A span under half a frame, such as 0.005 s, steps nothing.
  const long frames = std::lround(seconds / _options.frameTime);
  for (long i = 0; i < frames; ++i) step();
}

// --- scenes

void Harness::runScene(const eng::RefPtr<eng::Scene>& scene) {
  Director* director = Director::getInstance();
  if (!director->getRunningScene()) {
    director->runWithScene(scene);
    return;
  }
  director->replaceScene(scene);
  step();  // a replacement takes effect between frames
}

eng::Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

bool Harness::finishTransition(float maxSeconds) {
  const long maxFrames = std::lround(maxSeconds / _options.frameTime);
  Director* director = Director::getInstance();
  for (long i = 0; i < maxFrames; ++i) {
    // Steps before it asks, so a scene change requested just before the call gets a frame to begin
    // in.
    step();
    if (!director->isInTransition()) return true;
  }
  return !director->isInTransition();
}

// --- nodes

Node* Harness::find(const std::string& path) const {
  Node* node = runningScene();
  if (!node) {
    eng::log("harness: no running scene to find \"%s\" in", path.c_str());
    return nullptr;
  }
  std::istringstream parts(path);
  std::string name;
  bool first = true;
  while (std::getline(parts, name, '/')) {
    // Empty parts are skipped, so "A//B" means "A/B" and an empty path gives the running scene
    // itself.
    if (name.empty()) continue;
    Node* next = first ? node->findChildRecursive(name) : node->getChildByName(name);
    if (!next) {
      eng::log("harness: no node \"%s\" on the path \"%s\"", name.c_str(), path.c_str());
      return nullptr;
    }
    node = next;
    first = false;
  }
  return node;
}

Vec2 Harness::centreOf(const Node* node) {
  // The node must not be null; tapNode and dragNode test for that before they call this.
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// --- touches

namespace {
eng::EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
}  // namespace

void Harness::touchDown(Vec2 point, int id) { dispatcher().handleTouchesBegan({id}, {point}); }
void Harness::touchMove(Vec2 point, int id) { dispatcher().handleTouchesMoved({id}, {point}); }
void Harness::touchUp(Vec2 point, int id) { dispatcher().handleTouchesEnded({id}, {point}); }
void Harness::touchCancel(Vec2 point, int id) { dispatcher().handleTouchesCancelled({id}, {point}); }

void Harness::tap(Vec2 point, int id) {
  touchDown(point, id);
  touchUp(point, id);
}

bool Harness::tapNode(const Node* node, int id) {
  if (!node) {
    eng::log("harness: tap on a missing node");
    return false;
  }
  tap(centreOf(node), id);
  return true;
}

bool Harness::tapNode(const std::string& path, int id) { return tapNode(find(path), id); }

void Harness::drag(const std::vector<Vec2>& points, int id) {
  if (points.empty()) return;
  touchDown(points.front(), id);
  for (size_t i = 1; i < points.size(); ++i) {
    // The frame runs before each move, and none runs between the last move and the release. A
    // single point makes a plain tap.
    step();
    touchMove(points[i], id);
  }
  touchUp(points.back(), id);
}

bool Harness::dragNode(const Node* node, Vec2 to, int moves, int id) {
  if (!node) {
    eng::log("harness: drag of a missing node");
    return false;
  }
  // The start is taken once, before the touch goes down, so the path stays fixed even if the node
  // follows the finger.
  const Vec2 from = centreOf(node);
  std::vector<Vec2> points{from};
  // Zero or negative `moves` still gives one move, straight to `to`. Four moves from x 100 to 300
  // pass 150, 200, 250 and 300.
  const int count = moves > 0 ? moves : 1;
  for (int i = 1; i <= count; ++i) points.push_back(Vec2::lerp(from, to, static_cast<float>(i) / count));
  drag(points, id);
  return true;
}

}  // namespace harness
