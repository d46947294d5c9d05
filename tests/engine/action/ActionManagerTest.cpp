/*
 * Runs actions on nodes of a live scene, frame by frame, and checks what the action manager does
 * with them: stopping by tag, pausing, removal in mid-run, cloning and stepping order. The fixture
 * puts one node in a running scene; a test adds actions to it or to nodes of its own, moves the
 * clock with step or advance, then reads the nodes back. A harness frame here is 0.02 s, so
 * advance(0.1f) is five frames. The frame that starts an action adds no time to it, which is why
 * many tests call step once before they measure.
 */
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// The harness is declared before the references, so it is built first and destroyed last, after
// scene and node have let go of their objects.
class ActionManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }

  harness::Harness h;
  RefPtr<Scene> scene;
  RefPtr<Node> node;
};

// Two actions share tag 999 to tell the single stop from the stop of all with a tag. The counts
// are read before a frame has run, so actions not yet started are counted too. The half second at
// the end shows that none of the stopped actions still moves or turns the node.
TEST_F(ActionManagerTest, TaggedActionsStopByTag) {
  Action* a = node->runAction(MoveBy::create(1.f, {100, 0}));
  a->setTag(888);
  node->runAction(RotateBy::create(1.f, 90))->setTag(999);
  node->runAction(ScaleTo::create(1.f, 2.f))->setTag(999);
  EXPECT_EQ(node->getActionByTag(888), a);
  node->stopActionByTag(888);
  EXPECT_EQ(node->getActionByTag(888), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  node->stopAllActionsByTag(999);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  h.advance(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_EQ(node->getRotation(), 0.f);
}

TEST_F(ActionManagerTest, ActionsPauseWhileTheNodeIsOutOfTheScene) {
  node->runAction(MoveBy::create(0.2f, {100, 0}));
  h.step();
  h.advance(0.1f);
  EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
  // Passing false keeps the node's actions, so the move waits at 50 with 0.1 s left. The 0.5 s
  // outside the scene would be ample to finish it if it were still being stepped; after the
  // return, 0.1 s brings the other 50.
  node->removeFromParent(false);
  h.advance(0.5f);
  EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
  scene->addChild(node);
  h.advance(0.1f);
  EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
}

// An action may be given to a node that has no parent yet. The second spent outside must not
// count, so the move is still whole when the node enters, and the next 0.1 s covers all 10 units.
TEST_F(ActionManagerTest, ActionOnANodeNotYetInTheSceneStartsWhenItEnters) {
  RefPtr<Node> later = Node::create();
  later->runAction(MoveBy::create(0.1f, {10, 0}));
  h.advance(1.f);
  EXPECT_EQ(later->getPositionX(), 0.f);
  scene->addChild(later);
  h.advance(0.1f);
  EXPECT_NEAR(later->getPositionX(), 10.f, 1e-4f);
}

// Tells when it is destroyed.
struct TrackedNode : Node {
  // The flag is written from the destructor, so the bool must outlive the last reference to the
  // node.
  explicit TrackedNode(bool* destroyed) : destroyed(destroyed) {}
  ~TrackedNode() override { *destroyed = true; }
  bool* destroyed;
};

// The delay ends exactly on the second frame of advance(0.04f), and RemoveSelf runs in that same
// frame. The call after it takes no time and would be due at once, so it stays unrun only because
// the removal ends the sequence. The longer advance afterwards rules out a late call.
TEST_F(ActionManagerTest, RemoveSelfEndsTheSequenceAndReleasesTheNode) {
  bool afterRan = false;
  bool destroyed = false;
  RefPtr<TrackedNode> sprite = makeRef<TrackedNode>(&destroyed);
  scene->addChild(sprite);
  sprite->runAction(Sequence::create({DelayTime::create(0.04f), RemoveSelf::create(),
                                      CallFunc::create([&afterRan] { afterRan = true; })}));
  sprite = nullptr;  // the scene holds it
  h.step();
  h.advance(0.04f);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(afterRan);
  h.advance(0.2f);
  EXPECT_FALSE(afterRan);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's node is left
}

// The three calls take no time and would all run in one frame. The second one stops the very
// sequence that is running it, so the sequence must notice this before it goes on to the third.
TEST_F(ActionManagerTest, CallbackThatStopsItsNodesActionsEndsTheRestOfTheChain) {
  std::vector<int> steps;
  node->runAction(Sequence::create({CallFunc::create([&] { steps.push_back(1); }),
                                    CallFunc::create([&] {
                                      steps.push_back(2);
                                      node->stopAllActions();
                                    }),
                                    CallFunc::create([&] { steps.push_back(3); })}));
  h.advance(0.1f);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

// In the third step the move gets 0.02 s of its 0.1 s, so 20 of 100 units. The frame in which the
// callback ran thus served as the move's start frame.
TEST_F(ActionManagerTest, ActionStartedFromACallbackRunsFromTheNextFrame) {
  RefPtr<Node> other = Node::create();
  scene->addChild(other);
  node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.1f, {100, 0})); }));
  h.step();  // start frame of the callback
  h.step();  // the callback runs and starts the move
  EXPECT_EQ(other->getPositionX(), 0.f);
  h.step();
  EXPECT_NEAR(other->getPositionX(), 20.f, 1e-3f);
}

TEST_F(ActionManagerTest, ClonesRunIndependently) {
  RefPtr<Node> other = Node::create();
  scene->addChild(other);
  // Two hops in 0.16 s make 0.08 s a hop, so the top of the first comes at 0.04 s. The clone is
  // taken after the original was handed to its node, yet must keep progress and target of its own.
  RefPtr<Action> jump = JumpBy::create(0.16f, {100, 0}, 30, 2);
  node->runAction(jump);
  other->runAction(jump->clone());
  h.step();
  h.advance(0.04f);
  EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);  // top of the first hop
  EXPECT_EQ(node->getPosition(), other->getPosition());
  h.advance(0.2f);
  EXPECT_NEAR(other->getPositionX(), 100.f, 1e-3f);
  EXPECT_NEAR(other->getPositionY(), 0.f, 1e-3f);
}

// Halfway, the opacity is 100 of 200, and green and blue are at 127.5, which is expected to round
// up to 128. Hide takes no time and runs in the frame that ends the fade.
TEST_F(ActionManagerTest, FadeTintAndVisibilityReachTheirEnds) {
  node->setOpacity(200);
  node->runAction(Sequence::create({FadeOut::create(0.2f), Hide::create()}));
  node->runAction(TintTo::create(0.2f, 255, 0, 0));
  h.step();
  h.advance(0.1f);
  EXPECT_EQ(node->getOpacity(), 100);
  EXPECT_EQ(node->getColor(), (Color3B{255, 128, 128}));
  h.advance(0.1f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
}

// From 350 to 10 the plain difference is -340, while the short way is +20. The angle therefore
// passes 360 and ends at 370; it is not brought back to 10.
TEST_F(ActionManagerTest, RotateToTakesTheShortWayRound) {
  node->setRotation(350);
  node->runAction(RotateTo::create(0.2f, 10));
  h.step();
  h.advance(0.1f);
  EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
  h.advance(0.1f);
  EXPECT_NEAR(node->getRotation(), 370.f, 1e-3f);
}

// Nodes are stepped in the order their current run of actions began: the
// fixture's node has been running all along, the others start anew.
TEST_F(ActionManagerTest, NodeOrderSurvivesManyActionsFinishing) {
  std::vector<RefPtr<Node>> shortLived;
  for (int i = 0; i < 100; ++i) {
    RefPtr<Node> n = Node::create();
    scene->addChild(n);
    n->runAction(DelayTime::create(0.02f));
    shortLived.push_back(n);
  }
  node->runAction(MoveBy::create(1.f, {100, 0}))->setTag(7);
  h.step();
  h.advance(0.1f);  // the hundred delays are over and their slots are gone
  ASSERT_NE(node->getActionByTag(7), nullptr);
  std::vector<int> order;
  // The calls are added as 0, 1, 2 and then 99, yet 99 is expected first: the fixture's node still
  // has its move running and so keeps its earlier place, while nodes 0, 40 and 80 had run out of
  // actions and join again at the end.
  for (int i = 0; i < 3; ++i)
    shortLived[static_cast<size_t>(i) * 40]->runAction(CallFunc::create([&order, i] { order.push_back(i); }));
  node->runAction(CallFunc::create([&order] { order.push_back(99); }));
  h.advance(0.04f);
  EXPECT_EQ(order, (std::vector<int>{99, 0, 1, 2}));
  // 0.1 s and 0.04 s of a 1 s move over 100 units give 14, so no frame was lost or counted twice
  // while the slots were removed.
  EXPECT_NEAR(node->getPositionX(), 14.f, 1e-3f);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The view is 1334 x 750, so centring the car puts the layer at 667 - 2000 = -1333. At x 100
// centring would give 567, which is held at 0; at x 4900 it would give -4233, which is held at
// 1334 - 5000 = -3666.
TEST_F(ActionManagerTest, FollowKeepsTheFollowedNodeCentredInsideTheBoundary) {
  RefPtr<Layer> layer = Layer::create();
  scene->addChild(layer);
  RefPtr<Node> car = Node::create();
  layer->addChild(car);
  layer->runAction(Follow::create(car, Rect(0, 0, 5000, 750)));
  car->setPosition(2000, 300);
  h.step();
  h.step();
  EXPECT_NEAR(layer->getPositionX(), 667.f - 2000.f, 1e-3f);
  EXPECT_NEAR(layer->getPositionY(), 0.f, 1e-3f);  // the boundary is exactly as tall as the view
  car->setPosition(100, 300);
  h.step();
  EXPECT_NEAR(layer->getPositionX(), 0.f, 1e-3f);  // the view stops at the boundary's left edge
  car->setPosition(4900, 300);
  h.step();
  EXPECT_NEAR(layer->getPositionX(), 1334.f - 5000.f, 1e-3f);
}

}  // namespace
}  // namespace eng
