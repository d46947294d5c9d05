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

// A running scene with nodes of 20 x 20 on a grid in a layer, none at the
// touch point; each node listens with a clone of `prototype` if one is given.
struct TouchGrid {
  explicit TouchGrid(const RefPtr<EventListenerTouchOneByOne>& prototype) {
    setStderrLogging(false);
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(scene);
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);
    dispatcher = director->getEventDispatcher();
    for (int i = 0; i < kListeners; ++i) {
      RefPtr<Node> node = Node::create();
      node->setContentSize({20, 20});
      node->setPosition(static_cast<float>(40 * (i % 30)), static_cast<float>(100 + 20 * (i / 30)));
      layer->addChild(node);
      nodes.push_back(node);
      if (prototype) dispatcher->addEventListenerWithSceneGraphPriority(prototype->clone(), node);
    }
  }
  ~TouchGrid() { Director::getInstance()->reset(); }

  RefPtr<Scene> scene = Scene::create();
  std::vector<Node*> nodes;
  EventDispatcher* dispatcher = nullptr;
};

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
  TouchGrid grid(hitTestingListener());
  const uint64_t builds = grid.dispatcher->getOrderBuildCount();
  for (auto _ : state) {
    grid.dispatcher->handleTouchesBegan({0}, {kMiss});
    grid.dispatcher->handleTouchesEnded({0}, {kMiss});
  }
  state.counters["order_builds"] = orderBuildsPerTouch(*grid.dispatcher, builds);
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

// The same touch after a change to the graph before each one (a node
// re-ordered): the order is built again for every touch, as a scene
// whose tree changes every frame would have it.
void BM_TouchDispatchAfterAGraphChange(benchmark::State& state) {
  TouchGrid grid(hitTestingListener());
  const uint64_t builds = grid.dispatcher->getOrderBuildCount();
  for (auto _ : state) {
    grid.nodes.front()->setLocalZOrder(0);
    grid.dispatcher->handleTouchesBegan({0}, {kMiss});
    grid.dispatcher->handleTouchesEnded({0}, {kMiss});
  }
  state.counters["order_builds"] = orderBuildsPerTouch(*grid.dispatcher, builds);
}
BENCHMARK(BM_TouchDispatchAfterAGraphChange)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatch_Bare(benchmark::State& state) {
  TouchGrid grid(nullptr);
  const std::vector<Node*> topFirst(grid.nodes.rbegin(), grid.nodes.rend());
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
}
BENCHMARK(BM_TouchDispatch_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

// Hiding and showing one node while a finger holds another, among 1,000
// listeners: what a hide costs while a touch is down (every listener's
// node is checked for being below the hidden one).
void BM_HideWhileATouchIsHeld(benchmark::State& state) {
  RefPtr<EventListenerTouchOneByOne> prototype = hitTestingListener();
  prototype->setSwallowTouches(false);
  prototype->onTouchCancelled = [](Touch*, Event*) {};
  TouchGrid grid(prototype);
  const Vec2 held = grid.nodes.front()->convertToWorldSpace({10, 10});
  grid.dispatcher->handleTouchesBegan({0}, {held});
  Node* other = grid.nodes.back();
  for (auto _ : state) {
    other->setVisible(false);
    other->setVisible(true);
  }
  grid.dispatcher->handleTouchesEnded({0}, {held});
}
BENCHMARK(BM_HideWhileATouchIsHeld)->Unit(benchmark::kMicrosecond);
