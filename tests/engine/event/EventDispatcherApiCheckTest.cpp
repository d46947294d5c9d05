// Misuse of the dispatcher's registration: loud in builds with assertions
// (the tests' sanitizer build), one log line and nothing registered in
// release builds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// One misuse with what is expected of it in either kind of build: a build with assertions looks at
// `assertion`, a release build at `logLine` and `registered`.
struct Misuse {
  const char* name;
  // Misuses the dispatcher; `node` runs in the scene.
  void (*misuse)(EventDispatcher& dispatcher, Node* node);
  // EXPECT_DEATH reads this as a regular expression searched for in the dying process's error
  // output, so special characters would need escaping.
  const char* assertion;  // the assertion's message
  const char* logLine;    // what a release build says instead
  // 1 in the rows that repeat a registration, since their first call is correct and must stay in
  // force; 0 in the others.
  size_t registered;      // listeners the misuse registered rightly first
};

// GoogleTest finds this by its name and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const Misuse& m, std::ostream* os) { *os << m.name; }

class EventDispatcherApiCheckTest : public testing::TestWithParam<Misuse> {
 protected:
  // The node hangs in a running scene, so a row's correct first registration has nothing to fail
  // on.
  void SetUp() override {
    scene = Scene::create();
    h.runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

  // Declared first, so it exists before the scene and node and is destroyed after them.
  harness::Harness h;
  RefPtr<Scene> scene;
  RefPtr<Node> node;
};

TEST_P(EventDispatcherApiCheckTest, IsLoudWithAssertionsAndLoggedWithout) {
  const Misuse& m = GetParam();
#ifdef NDEBUG
  // Compares counts before and after, so listeners that were already there do not matter.
  const size_t before = dispatcher().getListenerCount();
  m.misuse(dispatcher(), node);
  EXPECT_TRUE(h.logs().contains(m.logLine)) << m.name;
  EXPECT_EQ(dispatcher().getListenerCount(), before + m.registered);
#else
  // This style starts the test binary afresh for the statement that dies, instead of going on in a
  // fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The misuse runs in the child process, so this process's dispatcher is untouched and there is
  // no listener count to compare.
  EXPECT_DEATH(m.misuse(dispatcher(), node), m.assertion);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Misuses, EventDispatcherApiCheckTest,
    testing::Values(
        Misuse{"ListenerRegisteredTwice",
               [](EventDispatcher& d, Node* n) {
                 auto listener = EventListenerTouchOneByOne::create();
                 d.addEventListenerWithSceneGraphPriority(listener, n);
                 // The second call is the misuse, even with the same node. The first one stays
                 // registered, hence the 1 in this row.
                 d.addEventListenerWithSceneGraphPriority(listener, n);
               },
               "a listener is registered once", "listener already registered; not added again", 1},
        Misuse{"SceneGraphListenerWithoutANode",
               [](EventDispatcher& d, Node*) {
                 d.addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), nullptr);
               },
               "a scene-graph listener needs a listener and a node", "scene-graph listener without a node", 0},
        Misuse{"SceneGraphRegistrationWithoutAListener",
               [](EventDispatcher& d, Node* n) { d.addEventListenerWithSceneGraphPriority(nullptr, n); },
               "a scene-graph listener needs a listener and a node", "scene-graph listener without a listener", 0},
        Misuse{"FixedPriorityZero",
               [](EventDispatcher& d, Node*) {
                 // Scene-graph listeners hold rank 0, between negative and positive priorities, so
                 // a fixed listener may not claim it.
                 d.addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0);
               },
               "fixed priority 0 is the scene graph's rank", "fixed-priority listener with priority 0", 0},
        Misuse{"FixedPriorityWithoutAListener",
               [](EventDispatcher& d, Node*) { d.addEventListenerWithFixedPriority(nullptr, 3); },
               "addEventListenerWithFixedPriority needs a listener", "fixed-priority listener missing", 0},
        Misuse{"ListenerOfANodeRegisteredAgainWithAPriority",
               [](EventDispatcher& d, Node* n) {
                 // Registration counts across both kinds: a listener tied to a node cannot be
                 // added by priority as well.
                 auto listener = EventListenerTouchOneByOne::create();
                 d.addEventListenerWithSceneGraphPriority(listener, n);
                 d.addEventListenerWithFixedPriority(listener, 1);
               },
               "a listener is registered once", "listener already registered; not added again", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
