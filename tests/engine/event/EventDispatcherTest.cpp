/*
 * Sends touches and custom events through the director's EventDispatcher and checks who gets them,
 * in which order, and what happens when nodes or listeners change in between. Most touch tests
 * place nodes with button() in a running scene, move a finger through the harness and compare
 * `calls`, where the handlers write what reached them. Two parameterised fixtures reuse this
 * setup, one for tables of z orders and one for the ways in which a listener can lose a touch it
 * holds.
 */
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// A scene with square 100 x 100 buttons that all cover the point (50, 50)
// unless placed elsewhere; each records what its listener receives.
class EventDispatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
  }

  EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

  // A listener on `node` that claims touches inside the node and records
  // "<name>:<phase>" in `calls`.
  RefPtr<EventListenerTouchOneByOne> recordingListener(bool swallow) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
      // Asks the event for the node instead of capturing one, so the same handlers also work in
      // clones of this listener that serve other nodes.
      Node* target = event->getCurrentTarget();
      // Into the node's own space, where its area starts at (0, 0): a touch at (250, 50) on a
      // button placed at (200, 0) becomes (50, 50) and is inside.
      Vec2 p = target->convertToNodeSpace(touch->getLocation());
      Size s = target->getContentSize();
      // Returning false leaves the touch unclaimed, so this listener gets no moved, ended or
      // cancelled for it.
      if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
      calls.push_back(target->getName() + ":began");
      return true;
    };
    // The later phases do not test the position: whoever claimed the touch keeps getting it, even
    // outside the node.
    listener->onTouchMoved = [this](Touch*, Event* e) { calls.push_back(e->getCurrentTarget()->getName() + ":moved"); };
    listener->onTouchEnded = [this](Touch*, Event* e) { calls.push_back(e->getCurrentTarget()->getName() + ":ended"); };
    listener->onTouchCancelled = [this](Touch*, Event* e) {
      calls.push_back(e->getCurrentTarget()->getName() + ":cancelled");
    };
    return listener;
  }

  // The returned pointer is not an owner; the parent's reference keeps the node alive. A test that
  // detaches the node and uses it later has to hold a RefPtr of its own.
  Node* button(Node* parent, const std::string& name, Vec2 position = {0, 0}, bool swallow = true) {
    RefPtr<Node> node = Node::create();
    node->setName(name);
    node->setContentSize({100, 100});
    node->setPosition(position);
    parent->addChild(node);
    auto listener = recordingListener(swallow);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    lastListener = listener;
    return node;
  }

  // Declared first, so the harness outlives the scene and the listeners kept below it.
  harness::Harness h;
  RefPtr<Scene> scene;
  std::vector<std::string> calls;
  RefPtr<EventListenerTouchOneByOne> lastListener;  // of the last button()
};

TEST_F(EventDispatcherTest, NodeDrawnOnTopGetsTheTouchFirstAndSwallowsIt) {
  button(scene, "under");
  button(scene, "over");  // added later: drawn later
  h.tap({50, 50});
  // "under" covers the same point but gets neither phase, because "over" claimed and swallowed the
  // touch.
  EXPECT_EQ(calls, (std::vector<std::string>{"over:began", "over:ended"}));
}

TEST_F(EventDispatcherTest, WithoutSwallowingEveryClaimingListenerGetsTheTouch) {
  button(scene, "under", {0, 0}, false);
  button(scene, "over", {0, 0}, false);
  h.touchDown({50, 50});
  h.touchMove({60, 60});
  h.touchUp({60, 60});
  // The order of drawing, topmost first, holds in every phase and not just for the beginning.
  EXPECT_EQ(calls, (std::vector<std::string>{"over:began", "under:began", "over:moved", "under:moved",
                                             "over:ended", "under:ended"}));
}

// Two buttons on the same spot, "first" added before "second", with their z orders and the one
// that should get the touch.
struct Stacking {
  const char* what;
  int firstLocalZ;
  float firstGlobalZ;
  int secondLocalZ;
  float secondGlobalZ;
  const char* expectedWinner;
};

class EventPriorityTest : public EventDispatcherTest, public testing::WithParamInterface<Stacking> {};

TEST_P(EventPriorityTest, TopmostInDrawingOrderWins) {
  const Stacking s = GetParam();
  Node* first = button(scene, "first");
  Node* second = button(scene, "second");
  // The z orders change after the listeners were registered, so the dispatcher has to go by the
  // values at the time of the touch and not by those at registration.
  first->setLocalZOrder(s.firstLocalZ);
  first->setGlobalZOrder(s.firstGlobalZ);
  second->setLocalZOrder(s.secondLocalZ);
  second->setGlobalZOrder(s.secondGlobalZ);
  h.tap({50, 50});
  ASSERT_FALSE(calls.empty()) << s.what;
  // Both buttons swallow, so the first entry names the one that was on top.
  EXPECT_EQ(calls.front(), std::string(s.expectedWinner) + ":began") << s.what;
}

// Global z is compared first: 2 against 0 wins although local z is 0 against 9. In the last row -1
// puts "second" below "first" in spite of its being added later.
INSTANTIATE_TEST_SUITE_P(Stackings, EventPriorityTest,
                         testing::Values(Stacking{"added later", 0, 0.f, 0, 0.f, "second"},
                                         Stacking{"higher local z", 5, 0.f, 0, 0.f, "first"},
                                         Stacking{"higher global z beats local z", 0, 2.f, 9, 0.f, "first"},
                                         Stacking{"negative global z", 0, 0.f, 0, -1.f, "first"}));

TEST_F(EventDispatcherTest, NegativeFixedPrioritiesComeFirstPositiveOnesLast) {
  // Does not swallow; otherwise the touch would end here and never reach priorities 1 and 5.
  button(scene, "node", {0, 0}, false);
  // Registered out of order, so the sorted result cannot come from the order of registration.
  for (int priority : {5, -3, 1, -8}) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, priority](Touch*, Event*) {
      calls.push_back("fixed " + std::to_string(priority));
      // Not claiming the touch lets it go on to the next listener.
      return false;
    };
    dispatcher().addEventListenerWithFixedPriority(listener, priority);
  }
  h.touchDown({50, 50});
  // The node's listener ranks as 0, so it comes between -3 and 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed -8", "fixed -3", "node:began", "fixed 1", "fixed 5"}));
}

TEST_F(EventDispatcherTest, ChildBelowItsParentWithNegativeZComesAfterTheParent) {
  Node* parent = button(scene, "parent");
  Node* child = button(parent, "child");
  // A child is normally drawn over its parent; a negative local z puts it underneath, so the
  // parent is asked first.
  child->setLocalZOrder(-1);
  h.tap({50, 50});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "parent:began");
}

TEST_F(EventDispatcherTest, ClonesServeEachNodeSeparately) {
  auto listener = recordingListener(true);
  std::vector<Node*> nodes;
  for (int i = 0; i < 3; ++i) {
    RefPtr<Node> node = Node::create();
    std::string name = "n";
    name += std::to_string(i);
    node->setName(name);
    node->setContentSize({100, 100});
    // The nodes stand at x = 0, 200 and 400 and are 100 wide, so the tap at x = 450 lies in n2 and
    // the one at x = 50 in n0.
    node->setPosition(200.f * i, 0.f);
    scene->addChild(node);
    // A listener can be registered only once, so each node gets a clone; the original is not
    // registered at all.
    dispatcher().addEventListenerWithSceneGraphPriority(listener->clone(), node);
  }
  h.tap({450, 50});
  h.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"n2:began", "n2:ended", "n0:began", "n0:ended"}));
}

TEST_F(EventDispatcherTest, PausedHiddenAndDetachedNodesGetNothing) {
  Node* paused = button(scene, "paused", {0, 0});
  Node* hiddenParent = button(scene, "hiddenParent", {200, 0});
  // Placed at its parent's origin, so it covers the same square from x = 200 to 300 and lies on
  // top of it.
  button(hiddenParent, "hiddenChild");
  // Held by a RefPtr, because removal from the scene drops the parent's reference.
  RefPtr<Node> detached = button(scene, "detached", {400, 0});
  dispatcher().pauseEventListenersForTarget(paused);
  hiddenParent->setVisible(false);
  // With false the node keeps its listener while it is out of the scene; adding it back below is
  // enough for touches to arrive again.
  detached->removeFromParent(false);
  h.tap({50, 50});
  h.tap({250, 50});
  h.tap({450, 50});
  EXPECT_TRUE(calls.empty());

  dispatcher().resumeEventListenersForTarget(paused);
  hiddenParent->setVisible(true);
  scene->addChild(detached);
  h.tap({50, 50});
  h.tap({250, 50});
  h.tap({450, 50});
  // hiddenParent is missing here because its child lies over it and swallows the touch.
  EXPECT_EQ(calls, (std::vector<std::string>{"paused:began", "paused:ended", "hiddenChild:began",
                                             "hiddenChild:ended", "detached:began", "detached:ended"}));
}

// Everything that takes a held listener out of play. The node "held"
// lies in "holder"; "below" would claim the touch if it were offered.
struct TakeAway {
  const char* name;
  // Gets all that a way might need; each row uses one or two of the arguments.
  void (*takeAway)(EventDispatcher& dispatcher, Node& held, EventListener& listener);
};

void PrintTo(const TakeAway& t, std::ostream* os) { *os << t.name; }

class HeldListenerTest : public EventDispatcherTest, public testing::WithParamInterface<TakeAway> {};

TEST_P(HeldListenerTest, IsCancelledAtOnceAndTheFingerGoesToNobody) {
  button(scene, "below", {0, 0}, false);
  // The offsets cancel out: 500 - 500 puts "held" at (0, 0) under the finger, while "holder"
  // itself lies away from it and cannot claim the touch.
  Node* holder = button(scene, "holder", {500, 500});
  Node* held = button(holder, "held", {-500, -500});
  // An own reference, since some rows make the node or the dispatcher let go of the listener.
  RefPtr<EventListenerTouchOneByOne> listener = lastListener;
  h.touchDown({50, 50});
  // "held" swallows the touch, so "below" has not been offered it.
  ASSERT_EQ(calls, (std::vector<std::string>{"held:began"}));
  GetParam().takeAway(dispatcher(), *held, *listener);
  // The cancellation must have come from within takeAway, as no further touch has been sent yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"held:began", "held:cancelled"}));
  h.touchMove({60, 60});
  h.touchUp({60, 60});
  // Neither the old holder nor "below" inherits the finger: a touch is offered to listeners only
  // when it begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"held:began", "held:cancelled"}));
  // The dispatcher still follows the orphaned finger to its end and then forgets it.
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldListenerTest,
    testing::Values(
        TakeAway{"nodeHidden", [](EventDispatcher&, Node& held, EventListener&) { held.setVisible(false); }},
        TakeAway{"ancestorHidden",
                 [](EventDispatcher&, Node& held, EventListener&) { held.getParent()->setVisible(false); }},
        TakeAway{"nodeRemoved", [](EventDispatcher&, Node& held, EventListener&) { held.removeFromParent(); }},
        TakeAway{"ancestorRemoved",
                 [](EventDispatcher&, Node& held, EventListener&) { held.getParent()->removeFromParent(); }},
        TakeAway{"nodePaused", [](EventDispatcher&, Node& held, EventListener&) { held.pause(); }},
        TakeAway{"listenerPaused",
                 [](EventDispatcher& d, Node& held, EventListener&) { d.pauseEventListenersForTarget(&held); }},
        TakeAway{"listenerDisabled", [](EventDispatcher&, Node&, EventListener& l) { l.setEnabled(false); }},
        TakeAway{"listenerRemoved", [](EventDispatcher& d, Node&, EventListener& l) { d.removeEventListener(&l); }},
        TakeAway{"listenersOfTheTreeRemoved",
                 [](EventDispatcher& d, Node& held, EventListener&) {
                   // Starts at "holder"; the true extends the removal to its descendants, and so
                   // to "held".
                   d.removeEventListenersForTarget(held.getParent(), true);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDispatcherTest, HidingANodeLeavesTheTouchesOfOtherNodesAlone) {
  button(scene, "left", {0, 0});
  Node* right = button(scene, "right", {200, 0});
  h.touchDown({50, 50}, 1);
  // "right" could take touches but holds none, so hiding it must not cancel the one that "left"
  // holds.
  right->setVisible(false);
  h.touchUp({50, 50}, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"left:began", "left:ended"}));
}

TEST_F(EventDispatcherTest, CancelHandlerMayRemoveItsOwnNode) {
  Node* held = button(scene, "held");
  // Replaces the recording handler of the button made just above.
  lastListener->onTouchCancelled = [&](Touch*, Event* e) {
    calls.push_back("cancelled");
    // Runs inside setVisible(false) below, so the node leaves the tree while it is still being
    // hidden. The test does not use `held` after that call, as this may have dropped its last
    // reference.
    e->getCurrentTarget()->removeFromParent();
  };
  h.touchDown({50, 50});
  held->setVisible(false);
  h.touchUp({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"held:began", "cancelled"}));
  EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchGetsNothingMore) {
  button(scene, "under", {0, 0}, false);
  auto remover = EventListenerTouchOneByOne::create();
  remover->onTouchBegan = [this](Touch*, Event*) {
    calls.push_back("remover:began");
    // Priority -1 runs ahead of the scene graph, so "under" is still waiting for this very touch
    // when its listener is removed. It must then be passed over. The remover is tied to no node
    // and stays, which is why it still gets the end.
    dispatcher().removeEventListenersForTarget(scene, true);
    return true;
  };
  remover->onTouchEnded = [this](Touch*, Event*) { calls.push_back("remover:ended"); };
  dispatcher().addEventListenerWithFixedPriority(remover, -1);
  h.tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"remover:began", "remover:ended"}));
}

TEST_F(EventDispatcherTest, ListenerThatRemovesItselfEndsCleanly) {
  auto listener = EventListenerTouchOneByOne::create();
  // The handler cannot go through `listener`, which is null by the time of the tap, and a RefPtr
  // captured by value would make the listener keep itself alive.
  EventListener* raw = listener.get();
  int began = 0;
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++began;
    dispatcher().removeEventListener(raw);
    // Claims the touch although it has just been removed; the end of the touch must cope with a
    // claimant that is gone.
    return true;
  };
  dispatcher().addEventListenerWithFixedPriority(listener, 1);
  listener = nullptr;  // the dispatcher holds the only reference now
  h.tap({50, 50});
  h.tap({50, 50});
  // The second tap finds no listener, so the count stays at 1.
  EXPECT_EQ(began, 1);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchStartsWithTheNextTouch) {
  int lateCalls = 0;
  auto late = EventListenerTouchOneByOne::create();
  // Counts the call and returns true in one expression, as the counter is above 0 after the
  // increment.
  late->onTouchBegan = [&](Touch*, Event*) { return ++lateCalls > 0; };
  auto adder = EventListenerTouchOneByOne::create();
  adder->onTouchBegan = [&](Touch*, Event*) {
    // The adder runs again on the second tap, and registering a listener twice is an error.
    // Priority 2 lies behind the adder's 1, so `late` would still have its turn in the first tap
    // if additions took effect at once.
    if (!late->isRegistered()) dispatcher().addEventListenerWithFixedPriority(late, 2);
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(adder, 1);
  h.tap({10, 10});
  EXPECT_EQ(lateCalls, 0);
  h.tap({10, 10});
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(EventDispatcherTest, OnlyTheClaimingListenerSeesMovesAndEnd) {
  button(scene, "left", {0, 0});
  button(scene, "right", {200, 0});
  // Goes from the middle of "left" to the middle of "right". The three points make one beginning
  // and two moves, and "right" hears nothing because the touch did not begin on it.
  h.drag({{50, 50}, {150, 50}, {250, 50}});
  EXPECT_EQ(calls, (std::vector<std::string>{"left:began", "left:moved", "left:moved", "left:ended"}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
  button(scene, "swallower", {0, 0});
  std::vector<int> seen;
  auto multi = EventListenerTouchAllAtOnce::create();
  multi->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) seen.push_back(t->getId());
  };
  dispatcher().addEventListenerWithSceneGraphPriority(multi, scene);
  // Called on the dispatcher directly so that three touches arrive in one event. Touch 1 hits the
  // button and is swallowed; 2 and 3 lie outside it and are left for the all-at-once listener.
  dispatcher().handleTouchesBegan({1, 2, 3}, {{50, 50}, {500, 500}, {600, 600}});
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
  dispatcher().handleTouchesEnded({1, 2, 3}, {{50, 50}, {500, 500}, {600, 600}});
  // Touch 1 ends like the others, so the swallowed one is not left behind as active.
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, TouchReportsItsLocations) {
  Vec2 start, previous, location, delta;
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  // Each move overwrites the values, so those of the last move are checked.
  listener->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    location = t->getLocation();
    delta = t->getDelta();
  };
  dispatcher().addEventListenerWithFixedPriority(listener, 1);
  h.drag({{10, 10}, {20, 15}, {35, 25}});
  // The last move goes from (20, 15) to (35, 25), which gives a delta of (15, 10), while the start
  // stays at the first point (10, 10).
  EXPECT_EQ(start, Vec2(10, 10));
  EXPECT_EQ(previous, Vec2(20, 15));
  EXPECT_EQ(location, Vec2(35, 25));
  EXPECT_EQ(delta, Vec2(15, 10));
}

TEST_F(EventDispatcherTest, CustomEventsCarryTheirDataInPriorityOrder) {
  std::vector<std::string> got;
  auto early = EventListenerCustom::create("interstialEvent", [&](EventCustom* e) {
    got.push_back(std::string("early ") + e->getUserData());
  });
  dispatcher().addEventListenerWithFixedPriority(early, -5);
  // Added without a priority of its own, and expected after the listener at -5.
  dispatcher().addCustomEventListener("interstialEvent", [&](EventCustom* e) { got.push_back("late " + e->getData()); });
  dispatcher().addCustomEventListener("other", [&](EventCustom*) { got.push_back("other"); });
  dispatcher().dispatchCustomEvent("interstialEvent", "0");
  EXPECT_EQ(got, (std::vector<std::string>{"early 0", "late 0"}));

  got.clear();
  // Removes by event name, so it takes the listener registered as an object as well as the one
  // added by callback; "other" is untouched.
  dispatcher().removeCustomEventListeners("interstialEvent");
  dispatcher().dispatchCustomEvent("interstialEvent", "1");
  // The data may be left out when an event carries none.
  dispatcher().dispatchCustomEvent("other");
  EXPECT_EQ(got, (std::vector<std::string>{"other"}));
}

}  // namespace
}  // namespace eng
