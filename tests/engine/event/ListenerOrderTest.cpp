// The dispatcher keeps its calling order between events: after any change
// it must equal a fresh walk of the scene graph, it is built again only
// when something that moves listeners changed, and listeners added or
// removed from inside callbacks behave as they always did.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

constexpr auto kOneByOne = EventListener::Type::TouchOneByOne;

// A running scene with two layers of listening nodes, two fixed-priority
// listeners, a registered subtree not yet attached and a second scene
// waiting to be run:
//
//   scene: back { a1 a2 a3 }  front { b1 b2 }      loose (detached)
//   fixed: early (-2), late (3)                     other scene: o1
class ListenerOrderTest : public testing::Test {
 public:  // the tables' changes reach in
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
    otherScene = Scene::create();
    node("loose", nullptr);  // registered first: its tree ranks lowest
    node("o1", otherScene);
    node("back", scene);
    for (const char* name : {"a1", "a2", "a3"}) node(name, nodes["back"]);
    node("front", scene);
    for (const char* name : {"b1", "b2"}) node(name, nodes["front"]);
    fixed("early", -2);
    fixed("late", 3);
  }

  EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

  RefPtr<EventListenerTouchOneByOne> listener(const std::string& name) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    listeners[name] = listener;
    names[listener.get()] = name;
    return listener;
  }

  // A node with a listener of the same name, added to `parent` if any.
  Node* node(const std::string& name, Node* parent) {
    RefPtr<Node> node = Node::create();
    node->setName(name);
    if (parent) parent->addChild(node);
    nodes[name] = node;
    dispatcher().addEventListenerWithSceneGraphPriority(listener(name), node);
    return node;
  }

  void fixed(const std::string& name, int priority) {
    dispatcher().addEventListenerWithFixedPriority(listener(name), priority);
  }

  std::vector<std::string> named(const std::vector<EventListener*>& order) {
    std::vector<std::string> out;
    for (EventListener* l : order) out.push_back(names.count(l) ? names[l] : "?");
    return out;
  }
  std::vector<std::string> keptOrder() { return named(dispatcher().getListenersInOrder(kOneByOne)); }
  std::vector<std::string> freshOrder() { return named(dispatcher().getListenersInFreshOrder(kOneByOne)); }

  harness::Harness h;
  RefPtr<Scene> scene, otherScene;
  std::map<std::string, RefPtr<Node>> nodes;
  std::map<std::string, RefPtr<EventListenerTouchOneByOne>> listeners;
  std::map<const EventListener*, std::string> names;
};

TEST_F(ListenerOrderTest, StartsInDrawingOrderTopFirst) {
  EXPECT_EQ(keptOrder(), (std::vector<std::string>{"early", "b2", "b1", "front", "a3", "a2", "a1", "back", "late"}));
}

struct Change {
  const char* name;
  void (*apply)(ListenerOrderTest& t);
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class OrderChangeTest : public ListenerOrderTest, public testing::WithParamInterface<Change> {};

// Each change moves, adds or drops a listener in the order.
TEST_P(OrderChangeTest, KeptOrderEqualsAFreshWalk) {
  const std::vector<std::string> before = keptOrder();
  GetParam().apply(*this);
  const std::vector<std::string> after = freshOrder();
  ASSERT_NE(after, before) << "the change should move something";
  EXPECT_EQ(keptOrder(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OrderChangeTest,
    testing::Values(
        Change{"listenerAdded", [](ListenerOrderTest& t) {
                 t.dispatcher().addEventListenerWithSceneGraphPriority(t.listener("a1 again"), t.nodes["a1"]);
               }},
        Change{"listenerRemoved", [](ListenerOrderTest& t) { t.dispatcher().removeEventListener(t.listeners["a2"]); }},
        Change{"fixedPriorityListenerAdded", [](ListenerOrderTest& t) { t.fixed("earliest", -5); }},
        Change{"fixedPriorityListenerRemoved",
               [](ListenerOrderTest& t) { t.dispatcher().removeEventListener(t.listeners["early"]); }},
        Change{"localZRaised", [](ListenerOrderTest& t) { t.nodes["a1"]->setLocalZOrder(1); }},
        // Setting the same z again puts the node last among its equals.
        Change{"localZSetAgain", [](ListenerOrderTest& t) { t.nodes["a1"]->setLocalZOrder(0); }},
        Change{"localZBelowTheParent", [](ListenerOrderTest& t) { t.nodes["a3"]->setLocalZOrder(-1); }},
        Change{"globalZRaised", [](ListenerOrderTest& t) { t.nodes["a1"]->setGlobalZOrder(2.f); }},
        Change{"parentReordered", [](ListenerOrderTest& t) { t.nodes["back"]->setLocalZOrder(1); }},
        Change{"nodeMovedToAnotherParent",
               [](ListenerOrderTest& t) {
                 t.nodes["a1"]->removeFromParent(false);
                 t.nodes["front"]->addChild(t.nodes["a1"]);
               }},
        Change{"childrenTakenOffAndAddedElsewhere",
               [](ListenerOrderTest& t) {
                 t.nodes["front"]->removeAllChildren(false);
                 t.nodes["back"]->addChild(t.nodes["b2"]);
                 t.nodes["back"]->addChild(t.nodes["b1"], -1);
               }},
        Change{"nodeDetached", [](ListenerOrderTest& t) { t.nodes["a2"]->removeFromParent(false); }},
        Change{"nodeRemovedWithCleanup", [](ListenerOrderTest& t) { t.nodes["b2"]->removeFromParent(); }},
        Change{"registeredSubtreeAttached", [](ListenerOrderTest& t) { t.scene->addChild(t.nodes["loose"]); }},
        Change{"sceneReplaced", [](ListenerOrderTest& t) { t.h.runScene(t.otherScene); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What only decides whether a listener is called now: the order stays as
// it is (not built again) and the change shows at once.
struct Availability {
  const char* name;
  void (*apply)(ListenerOrderTest& t);
  bool dropsSomeone;
};

void PrintTo(const Availability& a, std::ostream* os) { *os << a.name; }

class AvailabilityChangeTest : public ListenerOrderTest, public testing::WithParamInterface<Availability> {};

TEST_P(AvailabilityChangeTest, IsHonouredWithoutBuildingTheOrderAgain) {
  const std::vector<std::string> before = keptOrder();
  const uint64_t builds = dispatcher().getOrderBuildCount();
  GetParam().apply(*this);
  const std::vector<std::string> after = freshOrder();
  EXPECT_EQ(after != before, GetParam().dropsSomeone);
  EXPECT_EQ(keptOrder(), after);
  EXPECT_EQ(dispatcher().getOrderBuildCount(), builds);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AvailabilityChangeTest,
    testing::Values(
        Availability{"listenerPaused",
                     [](ListenerOrderTest& t) { t.dispatcher().pauseEventListenersForTarget(t.nodes["a2"]); }, true},
        Availability{"listenerDisabled", [](ListenerOrderTest& t) { t.listeners["a2"]->setEnabled(false); }, true},
        Availability{"nodePaused", [](ListenerOrderTest& t) { t.nodes["a2"]->pause(); }, true},
        Availability{"nodeHidden", [](ListenerOrderTest& t) { t.nodes["a2"]->setVisible(false); }, true},
        Availability{"ancestorHidden", [](ListenerOrderTest& t) { t.nodes["back"]->setVisible(false); }, true},
        Availability{"hiddenAndShownAgain",
                     [](ListenerOrderTest& t) {
                       t.nodes["back"]->setVisible(false);
                       t.nodes["back"]->setVisible(true);
                     },
                     false},
        Availability{"pausedAndResumed",
                     [](ListenerOrderTest& t) {
                       t.nodes["a2"]->pause();
                       t.nodes["a2"]->resume();
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// Buttons of 100 x 100 at the origin, each recording "<name>:<phase>".
class KeptOrderDispatchTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
  }

  EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

  RefPtr<EventListenerTouchOneByOne> recording(const std::string& name) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, name](Touch* touch, Event* event) {
      Node* target = event->getCurrentTarget();
      const Vec2 p = target->convertToNodeSpace(touch->getLocation());
      const Size s = target->getContentSize();
      if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
      calls.push_back(name + ":began");
      return true;
    };
    listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
    listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
    return listener;
  }

  Node* button(const std::string& name, Vec2 position = {0, 0}) {
    RefPtr<Node> node = Node::create();
    node->setName(name);
    node->setContentSize({100, 100});
    node->setPosition(position);
    scene->addChild(node);
    auto listener = recording(name);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    byName[name] = listener;
    return node;
  }

  harness::Harness h;
  RefPtr<Scene> scene;
  std::vector<std::string> calls;
  std::map<std::string, RefPtr<EventListenerTouchOneByOne>> byName;
};

TEST_F(KeptOrderDispatchTest, OrderIsBuiltOnceForAllPhasesOfATouch) {
  button("under");
  button("over");
  const uint64_t builds = dispatcher().getOrderBuildCount();
  h.drag({{50, 50}, {60, 60}, {70, 70}});
  h.tap({50, 50});
  EXPECT_EQ(dispatcher().getOrderBuildCount(), builds + 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"over:began", "over:moved", "over:moved", "over:ended", "over:began",
                                             "over:ended"}));
}

TEST_F(KeptOrderDispatchTest, AChangeBetweenTouchesIsSeenByTheNextOne) {
  Node* under = button("under");
  button("over");
  h.tap({50, 50});
  const uint64_t builds = dispatcher().getOrderBuildCount();
  under->setLocalZOrder(1);
  h.tap({50, 50});
  EXPECT_EQ(dispatcher().getOrderBuildCount(), builds + 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"over:began", "over:ended", "under:began", "under:ended"}));
}

// A drop that builds the next stage: the dropped piece's node goes (and
// with it its listener, in its own callback) and a new piece takes its
// place. The new one starts with the next touch.
TEST_F(KeptOrderDispatchTest, ListenerGoneInItsOwnCallbackAndItsSuccessorStartWithTheNextTouch) {
  Node* piece = button("piece");
  byName["piece"]->onTouchEnded = [this, piece](Touch*, Event*) {
    calls.push_back("piece:ended");
    piece->removeFromParent();
    button("next");
  };
  h.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"piece:began", "piece:ended"}));
  h.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"piece:began", "piece:ended", "next:began", "next:ended"}));
}

// Two fingers in one report: the first finger's handler removes the
// listener the second would reach and adds one in its place; the second
// finger reaches neither (the removed one gets nothing more, the added
// one starts with the next event).
TEST_F(KeptOrderDispatchTest, ChangesMadeForOneFingerHoldForTheOthersOfTheSameReport) {
  button("left", {0, 0});
  Node* right = button("right", {200, 0});
  byName["left"]->onTouchBegan = [this, right](Touch* touch, Event*) {
    if (touch->getLocation().x > 100) return false;
    calls.push_back("left:began");
    dispatcher().removeEventListenersForTarget(right);
    auto added = recording("added");
    dispatcher().addEventListenerWithSceneGraphPriority(added, right);
    byName["added"] = added;
    return true;
  };
  dispatcher().handleTouchesBegan({1, 2}, {{50, 50}, {250, 50}});
  dispatcher().handleTouchesEnded({1, 2}, {{50, 50}, {250, 50}});
  h.tap({250, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"left:began", "left:ended", "added:began", "added:ended"}));
}

}  // namespace
}  // namespace eng
