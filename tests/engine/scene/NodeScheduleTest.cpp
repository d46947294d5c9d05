/*
 * Checks when a node's scheduled callbacks and per-frame updates run. The fixture puts an empty
 * scene in the harness, and tests register callbacks on it or on its children, then move time on
 * by steps and read a counter or a log. Frames are 0.02 s long and the first adds no time, which
 * decides the expected counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

class NodeScheduleTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
  }
  harness::Harness h;
  RefPtr<Scene> scene;
};

TEST_F(NodeScheduleTest, ScheduleOnceFiresOnceAfterItsDelay) {
  int calls = 0;
  scene->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
  h.advance(0.5f);  // 0.48 s of the clock: the first frame adds none
  EXPECT_EQ(calls, 0);
  h.step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(scene->isScheduled("once"));
  h.advance(1.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(NodeScheduleTest, SchedulingAKeyAgainReplacesIt) {
  std::vector<std::string> calls;
  scene->schedule([&](float) { calls.push_back("old"); }, "k");
  scene->schedule([&](float) { calls.push_back("new"); }, "k");
  // Three frames with the first adding no time, so the callback runs twice, and both calls come
  // from the replacement.
  h.advance(0.06f);
  EXPECT_EQ(calls, (std::vector<std::string>{"new", "new"}));
  scene->unschedule("k");
  h.advance(0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

// Writes its label to a log shared by several nodes, so the log shows the order in which the
// engine updated them.
class OrderedNode : public Node {
 public:
  OrderedNode(std::string name, std::vector<std::string>* log) : _label(std::move(name)), _log(log) {}
  void update(float) override { _log->push_back(_label); }

 private:
  std::string _label;
  std::vector<std::string>* _log;
};

TEST_F(NodeScheduleTest, UpdatesRunLowerPriorityFirstAndPauseWithTheNode) {
  std::vector<std::string> log;
  auto late = makeRef<OrderedNode>("late", &log);
  auto early = makeRef<OrderedNode>("early", &log);
  scene->addChild(late);
  scene->addChild(early);
  // The late node is both added and scheduled first, so only the priorities, -10 before 10, can
  // put early ahead.
  late->scheduleUpdateWithPriority(10);
  early->scheduleUpdateWithPriority(-10);
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
  log.clear();
  early->pause();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
  // Resuming without scheduling again shows that the pause kept the update registered.
  early->resume();
  late->unscheduleUpdate();
  log.clear();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
}

}  // namespace
}  // namespace eng
