// A touch that misses every one of 1,000 touchable nodes, down and up:
// each listener is asked in priority order and tests the point against its
// node, and the lift looks for a listener that claimed it. The bare twin
// does the same with a plain array of the nodes in calling order: the
// checks a dispatch cannot skip (running, shown), the hit tests, and a
// second walk for the lift.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/event/Events.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

constexpr int kListeners = 1000;

bool hits(const Node* node, Vec2 worldPoint) {
  const Vec2 p = node->convertToNodeSpace(worldPoint);
  const Size s = node->getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

// Nodes of 20 x 20 on a grid in a layer, none at the touch point.
std::vector<Node*> buildGrid(Scene* scene) {
  RefPtr<Layer> layer = Layer::create();
  scene->addChild(layer);
  std::vector<Node*> nodes;
  for (int i = 0; i < kListeners; ++i) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({20, 20});
    node->setPosition(static_cast<float>(40 * (i % 30)), static_cast<float>(100 + 20 * (i / 30)));
    layer->addChild(node);
    nodes.push_back(node);
  }
  return nodes;
}

const Vec2 kMiss{1300, 10};

bool isShown(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

benchmark::Counter orderBuildsPerTouch(const EventDispatcher& dispatcher, uint64_t before) {
  return benchmark::Counter(static_cast<double>(dispatcher.getOrderBuildCount() - before),
                            benchmark::Counter::kAvgIterations);
}

RefPtr<EventListenerTouchOneByOne> hitTestingListener() {
  auto listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](Touch* touch, Event* event) {
    return hits(event->getCurrentTarget(), touch->getLocation());
  };
  return listener;
}

void BM_TouchDispatch(benchmark::State& state) {
  setStderrLogging(false);
  Director* director = Director::getInstance();
  director->reset();
  RefPtr<Scene> scene = Scene::create();
  director->runWithScene(scene);
  std::vector<Node*> nodes = buildGrid(scene);
  EventDispatcher* dispatcher = director->getEventDispatcher();
  auto prototype = hitTestingListener();
  for (Node* node : nodes) dispatcher->addEventListenerWithSceneGraphPriority(prototype->clone(), node);
  const uint64_t builds = dispatcher->getOrderBuildCount();
  for (auto _ : state) {
    dispatcher->handleTouchesBegan({0}, {kMiss});
    dispatcher->handleTouchesEnded({0}, {kMiss});
  }
  state.counters["order_builds"] = orderBuildsPerTouch(*dispatcher, builds);
  director->reset();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

// The same touch after a change to the graph before each one (a node
// re-ordered): the order is built again for every touch, as a scene
// whose tree changes every frame would have it.
void BM_TouchDispatchAfterAGraphChange(benchmark::State& state) {
  setStderrLogging(false);
  Director* director = Director::getInstance();
  director->reset();
  RefPtr<Scene> scene = Scene::create();
  director->runWithScene(scene);
  std::vector<Node*> nodes = buildGrid(scene);
  EventDispatcher* dispatcher = director->getEventDispatcher();
  auto prototype = hitTestingListener();
  for (Node* node : nodes) dispatcher->addEventListenerWithSceneGraphPriority(prototype->clone(), node);
  const uint64_t builds = dispatcher->getOrderBuildCount();
  for (auto _ : state) {
    nodes.front()->setLocalZOrder(0);
    dispatcher->handleTouchesBegan({0}, {kMiss});
    dispatcher->handleTouchesEnded({0}, {kMiss});
  }
  state.counters["order_builds"] = orderBuildsPerTouch(*dispatcher, builds);
  director->reset();
}
BENCHMARK(BM_TouchDispatchAfterAGraphChange)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatch_Bare(benchmark::State& state) {
  setStderrLogging(false);
  Director* director = Director::getInstance();
  director->reset();
  RefPtr<Scene> scene = Scene::create();
  director->runWithScene(scene);
  std::vector<Node*> nodes = buildGrid(scene);
  const std::vector<Node*> topFirst(nodes.rbegin(), nodes.rend());
  for (auto _ : state) {
    const Node* claimer = nullptr;
    for (const Node* node : topFirst) {
      if (node->isRunning() && isShown(node) && hits(node, kMiss)) {
        claimer = node;
        break;
      }
    }
    const Node* lifted = nullptr;
    for (const Node* node : topFirst) {
      if (node == claimer) {
        lifted = node;
        break;
      }
    }
    benchmark::DoNotOptimize(lifted);
  }
  director->reset();
}
BENCHMARK(BM_TouchDispatch_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

// Hiding and showing one node while a finger holds another, among 1,000
// listeners: what a hide costs while a touch is down (every listener's
// node is checked for being below the hidden one).
void BM_HideWhileATouchIsHeld(benchmark::State& state) {
  setStderrLogging(false);
  Director* director = Director::getInstance();
  director->reset();
  RefPtr<Scene> scene = Scene::create();
  director->runWithScene(scene);
  std::vector<Node*> nodes = buildGrid(scene);
  EventDispatcher* dispatcher = director->getEventDispatcher();
  auto prototype = EventListenerTouchOneByOne::create();
  prototype->onTouchBegan = [](Touch* touch, Event* event) {
    return hits(event->getCurrentTarget(), touch->getLocation());
  };
  prototype->onTouchCancelled = [](Touch*, Event*) {};
  for (Node* node : nodes) dispatcher->addEventListenerWithSceneGraphPriority(prototype->clone(), node);
  const Vec2 held = nodes.front()->convertToWorldSpace({10, 10});
  dispatcher->handleTouchesBegan({0}, {held});
  Node* other = nodes.back();
  for (auto _ : state) {
    other->setVisible(false);
    other->setVisible(true);
  }
  dispatcher->handleTouchesEnded({0}, {held});
  director->reset();
}
BENCHMARK(BM_HideWhileATouchIsHeld)->Unit(benchmark::kMicrosecond);
