// The scene module's checks of its own API stop a build with assertions
// (the tests' sanitizer build) at the misuse, where a release build would
// go on quietly.
#include <gtest/gtest.h>

#include <string>

#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "harness/Harness.h"

namespace eng {
namespace {

#ifndef NDEBUG

// One misuse of the API. `name` becomes the test's name suffix, and `misuse` is a plain function
// pointer, so the lambdas below cannot capture anything and get the node as an argument.
struct Misuse {
  const char* name;
  void (*misuse)(Node* running);  // `running` is a node in the running scene
  // Matched by EXPECT_DEATH as a regular expression against what the dying process writes to
  // stderr.
  const char* assertion;
};

// Found by gtest through the namespace of Misuse, so a failure shows the case's name instead of
// raw bytes.
void PrintTo(const Misuse& m, std::ostream* os) { *os << m.name; }

// Members are destroyed in reverse order, so the node and the scene are released before the
// harness.
class SceneApiCheckTest : public testing::TestWithParam<Misuse> {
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

TEST_P(SceneApiCheckTest, StopsAtTheMisuse) {
  // This style runs the test binary again for the child process, so SetUp happens afresh there
  // instead of being inherited through a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().misuse(node), GetParam().assertion);
}

INSTANTIATE_TEST_SUITE_P(
    Misuses, SceneApiCheckTest,
    testing::Values(
        Misuse{"ChildWithAParentAddedElsewhere",
               [](Node* n) { Node::create()->addChild(n); },
               "a node can have only one parent"},
        Misuse{"NodeAddedToItself",
               [](Node*) {
                 // The RefPtr keeps the node alive while it is passed as its own child.
                 RefPtr<Node> loose = Node::create();
                 loose->addChild(loose);
               },
               "a node cannot be its own child"},
        Misuse{"NoActionToRun", [](Node* n) { n->runAction(nullptr); }, "runAction needs an action"},
        Misuse{"NoSceneToRun", [](Node*) { Director::getInstance()->runWithScene(nullptr); },
               "runWithScene needs a scene"},
        Misuse{"NoSceneToReplaceWith", [](Node*) { Director::getInstance()->replaceScene(nullptr); },
               "replaceScene needs a scene"},
        Misuse{"ScheduleWithoutACallback",
               [](Node* n) { Director::getInstance()->getScheduler()->schedule({}, n, 0.f, false, "tick"); },
               "schedule needs a callback"},
        Misuse{"UpdateWithoutATarget",
               [](Node*) { Director::getInstance()->getScheduler()->scheduleUpdate(nullptr, 0, false, [](float) {}); },
               "scheduleUpdate needs a target"}),
    [](const auto& info) { return std::string(info.param.name); });

#endif  // NDEBUG

}  // namespace
}  // namespace eng
