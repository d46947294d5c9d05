// A node removed with cleanup is finished: its actions, schedules and
// listeners never run again, even if the node is added back.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// Gives one node an endless action, a keyed schedule and a touch listener, each raising its own
// counter, and lets them run before the test body, so each test starts from known counts above
// zero. Members are destroyed in reverse order, so node and scene let go of their objects before
// the harness goes.
class NodeLifetimeTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
    node = Node::create();
    node->setContentSize({100, 100});
    scene->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.02f), CallFunc::create([this] { ++actionCalls; })})));
    node->schedule([this](float) { ++scheduleCalls; }, 0.02f, "tick");
    auto listener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression: after the increment the counter is at
    // least 1, so this returns true.
    listener->onTouchBegan = [this](Touch*, Event*) { return ++touchCalls > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // This takes up the first frame, which adds no time to the clock. The 0.1 s that follows is
    // then five frames of 0.02 s, hence five action calls and five schedule calls.
    h.step();
    h.advance(0.1f);
    h.tap({50, 50});
  }

  // The counters only grow, so an unchanged sum means that none of the three moved.
  int total() const { return actionCalls + scheduleCalls + touchCalls; }

  harness::Harness h;
  RefPtr<Scene> scene;
  RefPtr<Node> node;
  int actionCalls = 0, scheduleCalls = 0, touchCalls = 0;
};

TEST_F(NodeLifetimeTest, EverythingRunsWhileTheNodeIsInTheScene) {
  EXPECT_EQ(actionCalls, 5);
  EXPECT_EQ(scheduleCalls, 5);
  EXPECT_EQ(touchCalls, 1);
}

TEST_F(NodeLifetimeTest, RemovedWithCleanupNothingRunsAgain) {
  const int before = total();
  node->removeFromParent(true);
  // Adding the node back would resume anything that was merely paused, so the unchanged total
  // shows that cleanup ended it.
  scene->addChild(node);
  h.advance(0.5f);
  h.tap({50, 50});
  EXPECT_EQ(total(), before);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeLifetimeTest, RemovedWithoutCleanupEverythingPausesAndResumes) {
  const int before = total();
  node->removeFromParent(false);
  h.advance(0.5f);
  h.tap({50, 50});
  EXPECT_EQ(total(), before);
  scene->addChild(node);
  h.advance(0.1f);
  h.tap({50, 50});
  // Five calls come from SetUp and five from the last 0.1 s; the 0.5 s spent outside the scene is
  // not made up afterwards.
  EXPECT_EQ(actionCalls, 10);
  EXPECT_EQ(scheduleCalls, 10);
  EXPECT_EQ(touchCalls, 2);
}

TEST_F(NodeLifetimeTest, ParentRemovedWithCleanupEndsTheWholeSubtree) {
  RefPtr<Node> parent = Node::create();
  scene->addChild(parent);
  // Moved without cleanup, so its action, schedule and listener still exist when the parent's
  // removal has to end them.
  node->removeFromParent(false);
  parent->addChild(node);
  parent->removeFromParent(true);
  const int before = total();
  scene->addChild(parent);
  h.advance(0.5f);
  h.tap({50, 50});
  EXPECT_EQ(total(), before);
}

TEST_F(NodeLifetimeTest, DestroyedNodeLeavesNothingBehind) {
  // The scene lets go without cleanup, so the reset below drops the last reference and destruction
  // alone has to clear everything.
  node->removeFromParent(false);
  node = nullptr;  // destroyed here
  h.advance(0.5f);
  h.tap({50, 50});
  EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getListenerCount(), 0u);
}

// Removes itself from inside one of its own callbacks and then still uses
// its members, as game code does; the engine must keep it alive until the
// callback returns (AddressSanitizer catches it otherwise).
class SelfRemovingNode : public Node {
 public:
  explicit SelfRemovingNode(bool* destroyed) : _destroyed(destroyed) {}
  // Reports the destruction through the caller's flag, so the test can see it without holding a
  // reference that would prevent it.
  ~SelfRemovingNode() override { *_destroyed = true; }
  void update(float) override { removeSelfAndCount(); }
  void removeSelfAndCount() {
    removeFromParent(true);
    ++_callsAfterRemoval;
    _lastCount = _callsAfterRemoval;
  }

 private:
  bool* _destroyed;
  int _callsAfterRemoval = 0;
  int _lastCount = 0;
};

enum class Callback { Update, Schedule, Touch, Action };

class SelfRemovalTest : public testing::TestWithParam<Callback> {};

TEST_P(SelfRemovalTest, NodeRemovingItselfInItsOwnCallbackIsDestroyedAfterIt) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  h.runScene(scene);
  bool destroyed = false;
  RefPtr<SelfRemovingNode> node = makeRef<SelfRemovingNode>(&destroyed);
  node->setContentSize({100, 100});
  scene->addChild(node);
  // The callbacks capture a plain pointer because a captured RefPtr could itself keep the node
  // alive and hide whether the engine does.
  SelfRemovingNode* raw = node.get();
  switch (GetParam()) {
    case Callback::Update: node->scheduleUpdate(); break;
    case Callback::Schedule: node->schedule([raw](float) { raw->removeSelfAndCount(); }, "self"); break;
    case Callback::Action:
      node->runAction(CallFunc::create([raw] { raw->removeSelfAndCount(); }));
      break;
    case Callback::Touch: {
      auto listener = EventListenerTouchOneByOne::create();
      listener->onTouchBegan = [raw](Touch*, Event*) {
        raw->removeSelfAndCount();
        return true;
      };
      Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
      break;
    }
  }
  node = nullptr;  // only the scene owns it now
  // Update, schedule and action fire during these frames, while the touch case waits for the tap
  // below. In the other three cases the tap comes after the node has gone.
  h.advance(0.1f);
  h.tap({50, 50});
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, SelfRemovalTest,
                         testing::Values(Callback::Update, Callback::Schedule, Callback::Touch, Callback::Action));

}  // namespace
}  // namespace eng
