/*
 * Checks how a sequence shares out the time of a frame among its steps, both when a step ends
 * inside a frame and when one frame spans several steps. The tests drive the Director's main loop
 * themselves, so each picks its own frame length.
 */
#include "engine/action/Sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

class SequenceTest : public testing::Test {
 protected:
  // The Director is shared by the whole process, so it is reset before and after each test to keep
  // scenes and actions from leaking between them.
  void SetUp() override {
    Director::getInstance()->reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { Director::getInstance()->reset(); }
  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
  }
  RefPtr<Scene> scene;
  RefPtr<Node> node;
};

TEST_F(SequenceTest, StepEndingMidFrameGivesRestToNextStep) {
  // 0.05 s then 0.1 s; under 0.02 s frames the first ends 0.01 s into frame 3.
  node->runAction(Sequence::create({MoveBy::create(0.05f, {50.f, 0.f}), MoveBy::create(0.1f, {0.f, 100.f})}));
  step(0.02f);  // the frame that started it
  step(0.02f, 3);
  EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3f);
  // These five frames bring the total to 0.16 s, just past the sequence's 0.15 s, so it is
  // complete and has been removed.
  step(0.02f, 5);
  EXPECT_NEAR(node->getPositionY(), 100.f, 1e-3f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, LongFrameRunsSeveralStepsInOrder) {
  std::vector<int> order;
  node->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.01f),
                                    CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.01f),
                                    CallFunc::create([&] { order.push_back(3); }), DelayTime::create(0.5f),
                                    CallFunc::create([&] { order.push_back(4); })}));
  step(0.05f);
  EXPECT_TRUE(order.empty());
  step(0.05f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace eng
