/*
 * Drives the director through the test harness and checks how it maps screens to design units,
 * changes scenes and orders the work of a frame. step() runs one frame and advance() as many as
 * fit the given time, at 0.02 seconds each. A scene change is only noted when asked for and starts
 * in the next frame, so the tests ask, step and then look. The harness destroys the scenes still
 * alive when it goes, so a list they write to on destruction must be declared before it.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "harness/Harness.h"

namespace eng {
namespace {

// A window size in pixels and the design height that must be visible on it.
struct Screen {
  int width, height;
  float visibleHeight;
};

class VisibleSizeTest : public testing::TestWithParam<Screen> {};

// The width stays 1334 and the height is 1334 * height / width, rounded up: 2340 x 1080 gives
// 615.7 and so 616, 2048 x 1536 gives 1000.5 and so 1001. Rounding up leaves no uncovered row at
// the edge.
TEST_P(VisibleSizeTest, FixedWidthKeepsTheDesignWidthAndRoundsTheHeightUp) {
  const Screen s = GetParam();
  harness::HarnessOptions options;
  options.frameWidth = s.width;
  options.frameHeight = s.height;
  harness::Harness h(options);
  Director* director = Director::getInstance();
  EXPECT_EQ(director->getVisibleSize(), (Size{1334.f, s.visibleHeight}));
  EXPECT_EQ(director->getWinSize(), director->getVisibleSize());
  EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(view().contentScale, static_cast<float>(s.width) / 1334.f);
  // A layer made now fills the visible area.
  EXPECT_EQ(Layer::create()->getContentSize(), director->getVisibleSize());
}

INSTANTIATE_TEST_SUITE_P(Screens, VisibleSizeTest,
                         testing::Values(Screen{1334, 750, 750.f}, Screen{2340, 1080, 616.f},
                                         Screen{2048, 1536, 1001.f}, Screen{667, 375, 750.f}));

TEST(DirectorViewTest, WindowPointsBecomeDesignPointsWithYUp) {
  harness::HarnessOptions options;
  options.frameWidth = 2668;
  options.frameHeight = 1500;
  harness::Harness h(options);
  Director* director = Director::getInstance();
  // Window points start at the top left with y down. At two pixels to the unit, (1334, 750)
  // becomes x 667 and y 750 - 375 = 375.
  EXPECT_EQ(director->convertToGL({0, 0}), Vec2(0, 750));
  EXPECT_EQ(director->convertToGL({2668, 1500}), Vec2(1334, 0));
  EXPECT_EQ(director->convertToGL({1334, 750}), Vec2(667, 375));
  // 2340 x 1080: 616 design rows cover 1080.6 pixels; the bottom row of
  // pixels is design y 0, the top one just under the visible height.
  director->setFrameSize(2340, 1080);
  EXPECT_NEAR(director->convertToGL({0, 1080}).y, 0.f, 1e-3f);
  EXPECT_NEAR(director->convertToGL({0, 0}).y, 1080.f * 1334.f / 2340.f, 1e-3f);
}

TEST(DirectorViewTest, BadSizesAreRefusedWithALogLine) {
  harness::Harness h;
  Director* director = Director::getInstance();
  // A refused value must leave the one before it in force, so the size and interval checked below
  // are those the harness began with.
  director->setFrameSize(0, 100);
  director->setDesignResolutionFixedWidth(-1.f, 750.f);
  director->setAnimationInterval(0.0);
  EXPECT_EQ(director->getVisibleSize(), (Size{1334.f, 750.f}));
  EXPECT_NEAR(director->getAnimationInterval(), 0.02, 1e-6);
  EXPECT_TRUE(h.logs().contains("frame size 0x100 is not valid"));
  EXPECT_TRUE(h.logs().contains("animation interval"));
}

TEST(DirectorViewTest, ThreeDProjectionTurnsOnDepthZoom) {
  harness::Harness h;
  Director* director = Director::getInstance();
  RefPtr<Node> node = Node::create();
  // The node sits at the screen centre, the fixed point of the zoom, so depth leaves its own
  // position alone and only stretches offsets from it.
  node->setPosition(667, 375);
  node->setPositionZ(100);
  director->setProjection(Director::Projection::ThreeD);
  EXPECT_TRUE(view().perspective);
  // At the screen centre the zoom only scales: a point 10 to the right moves out.
  EXPECT_GT(node->convertToWorldSpace({10, 0}).x, 677.f);
  // Flat again, depth no longer counts: 667 + 10 = 677.
  director->setProjection(Director::Projection::TwoD);
  EXPECT_FALSE(view().perspective);
  EXPECT_FLOAT_EQ(node->convertToWorldSpace({10, 0}).x, 677.f);
}

// The depth zoom is in the nodes' transforms, so a perspective frame is
// culled against the visible area like a flat one: a square right of the
// screen is left out, and one whose zoom brings it onto the screen is kept.
TEST(DirectorViewTest, ThreeDFramesLeaveOutOnlyWhatTheZoomKeepsOffScreen) {
  harness::Harness h;
  Director* director = Director::getInstance();
  director->setProjection(Director::Projection::ThreeD);
  RefPtr<Scene> scene = Scene::create();
  RefPtr<LayerColor> offScreen = LayerColor::create(Color4B{}, 50, 50);
  // Past the visible width of 1334, and with no depth set the zoom does not move it.
  offScreen->setPosition(1400, 375);
  scene->addChild(offScreen);
  // Flat, its box ends at x 1330; zoomed around the centre (667, 375) by
  // eye / (eye - z) > 1 it reaches past the screen's left edge.
  RefPtr<LayerColor> zoomedIn = LayerColor::create(Color4B{}, 50, 50);
  zoomedIn->setPosition(-40, 375);
  zoomedIn->setPositionZ(-200);
  scene->addChild(zoomedIn);
  director->runWithScene(scene);
  h.step();
  EXPECT_GT(zoomedIn->convertToWorldSpace({50, 0}).x, 0.f);
  // The queue keeps the last frame's commands after the step, so they can be counted here.
  EXPECT_EQ(director->getDrawQueue().commands().size(), 1u);
  EXPECT_EQ(director->getDrawQueue().unseenCount(), 1u);  // the square off screen
  director->setProjection(Director::Projection::TwoD);
}

// Records its life cycle in a shared list and when it is destroyed.
class RecordingLayer : public Layer {
 public:
  // The list is not owned and has to outlive the layer, whose destructor still writes to it.
  RecordingLayer(std::string name, std::vector<std::string>* events) : _label(std::move(name)), _events(events) {}
  ~RecordingLayer() override { _events->push_back(_label + " destroyed"); }
  void onEnter() override {
    // The base class goes first here and in the two methods below, so an entry is written once the
    // layer's own handling is done.
    Layer::onEnter();
    _events->push_back(_label + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Layer::onEnterTransitionDidFinish();
    _events->push_back(_label + " transition finished");
  }
  void onExit() override {
    Layer::onExit();
    _events->push_back(_label + " exit");
  }

 private:
  std::string _label;
  std::vector<std::string>* _events;
};

// The scene ends up as the layer's only holder, so the layer's "destroyed" entry also tells when
// the scene was let go.
RefPtr<Scene> sceneWith(const std::string& name, std::vector<std::string>* events) {
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(makeRef<RecordingLayer>(name, events));
  return scene;
}

TEST(DirectorSceneTest, FadeDestroysTheOldSceneAndFinishesTheNewOneAfterTheFade) {
  std::vector<std::string> events;  // outlives the harness, which destroys the scenes
  harness::Harness h;
  h.runScene(sceneWith("old", &events));
  Director* director = Director::getInstance();
  // Only the request is stored: the events are still those of the old scene until the next step.
  director->replaceScene(sceneWith("new", &events), 1.f, Color3B::white());
  EXPECT_EQ(events, (std::vector<std::string>{"old enter", "old transition finished"}));

  h.step();  // the change starts between frames
  // Both scenes are alive during the fade: the new one has entered and the old one has not yet
  // left.
  EXPECT_TRUE(director->isInTransition());
  EXPECT_EQ(events.back(), "new enter");
  // 0.96 seconds are 48 frames, just short of the one second fade; the two steps after it carry
  // the fade past its end.
  h.advance(0.96f);
  EXPECT_EQ(events.back(), "new enter");  // nothing ends before the fade does
  h.step();
  h.step();
  EXPECT_FALSE(director->isInTransition());
  // The old scene is gone before the new one hears that the transition has finished, so whatever
  // the new one does then cannot meet the old one.
  EXPECT_EQ(events, (std::vector<std::string>{"old enter", "old transition finished", "new enter", "old exit",
                                              "old destroyed", "new transition finished"}));
}

TEST(DirectorSceneTest, FinalChangeWinsOverEarlierAndLaterRequestsUntilTheOldSceneHasGone) {
  harness::Harness h;
  RefPtr<Scene> old = Scene::create(), home = Scene::create();
  h.runScene(old);
  Director* director = Director::getInstance();
  director->replaceScene(Scene::create());  // the same frame, earlier: replaced
  // A final change replaces a request already waiting and bars later ones, final or not, until the
  // old scene has gone. Each request turned down adds one log line.
  director->replaceSceneFinal(home, 0.5f, Color3B::black());
  EXPECT_TRUE(director->isLeavingScene());
  director->replaceScene(Scene::create());  // the same frame, later: dropped
  EXPECT_EQ(h.logs().count("the scene is leaving for good"), 1);
  h.step();
  ASSERT_TRUE(director->isInTransition());
  // The old scene still runs during the fade; what it asks for is dropped too.
  director->replaceSceneFinal(Scene::create(), 0.f, Color3B::black());
  EXPECT_EQ(h.logs().count("the scene is leaving for good"), 2);
  // The end of the fade lifts the bar, so the ordinary change below is accepted and, having no
  // fade, is done in one step.
  ASSERT_TRUE(h.finishTransition());
  EXPECT_EQ(director->getRunningScene(), home.get());
  EXPECT_FALSE(director->isLeavingScene());

  RefPtr<Scene> next = Scene::create();
  director->replaceScene(next);
  h.step();
  EXPECT_EQ(director->getRunningScene(), next.get());
}

TEST(DirectorSceneTest, FadeIsAFullScreenQuadOnTopThatPeaksHalfway) {
  std::vector<std::string> events;  // outlives the harness, which destroys the scenes
  harness::Harness h;
  h.runScene(sceneWith("old", &events));
  Director* director = Director::getInstance();
  director->replaceScene(sceneWith("new", &events), 0.8f, Color3B{10, 20, 30});
  // Looks at the last command, the one drawn on top of all others. It must be untextured and have
  // six indices, two triangles that make one quad. Returns the quad's first vertex, whose colour
  // is the fade's; call it anew after each advance, since every frame refills the queue.
  auto fadeCorner = [director] {
    const DrawQueue& queue = director->getDrawQueue();
    EXPECT_FALSE(queue.commands().empty());
    const DrawCommand& fade = queue.commands().back();
    EXPECT_EQ(fade.texture, nullptr);
    EXPECT_EQ(fade.indexCount, 6u);
    return queue.vertices()[static_cast<size_t>(queue.indices()[fade.firstIndex])];
  };
  h.step();
  // Half of 0.8 seconds: the colour is fully opaque. At 0.6 seconds half of the way back is done,
  // which leaves 255 / 2, about 128, with one step allowed for rounding.
  h.advance(0.4f);
  EXPECT_EQ(fadeCorner().color, (Color4B{10, 20, 30, 255}));
  h.advance(0.2f);
  EXPECT_NEAR(fadeCorner().color.a, 128, 1);
}

TEST(DirectorSceneTest, NoTouchesReachScenesDuringTheFade) {
  std::vector<std::string> events;  // outlives the harness, which destroys the scenes
  harness::Harness h;
  h.runScene(sceneWith("old", &events));
  int began = 0;
  auto listener = EventListenerTouchOneByOne::create();
  // Counts the touch and returns true to claim it. The listener is registered by priority and not
  // through a node of either scene, so it is still there after the change.
  listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  Director::getInstance()->replaceScene(sceneWith("new", &events), 0.5f, Color3B::black());
  h.step();
  h.tap({100, 100});
  EXPECT_EQ(began, 0);
  ASSERT_TRUE(h.finishTransition());
  // The same tap now arrives, which proves that the fade held back the first one and not a
  // listener that never worked.
  h.tap({100, 100});
  EXPECT_EQ(began, 1);
}

TEST(DirectorLoopTest, OneFrameRunsQueueThenSchedulerThenSceneChangeThenDraw) {
  harness::Harness h;
  std::vector<std::string> order;
  RefPtr<Scene> first = Scene::create();
  h.runScene(first);
  Director* director = Director::getInstance();
  first->schedule([&](float) { order.push_back("scheduler"); }, "tick");
  // The first frame after scheduling does not tick, so it is spent here and its traces are
  // cleared; the frame under test then holds one tick.
  h.step();
  order.clear();
  director->getMainThreadQueue().post([&] { order.push_back("queue"); });
  RefPtr<Scene> second = Scene::create();
  // Called as the new scene enters, which marks the moment of the change within the frame.
  second->onEnterCallback = [&] { order.push_back("scene change"); };
  director->replaceScene(second);
  h.step();
  EXPECT_EQ(order, (std::vector<std::string>{"queue", "scheduler", "scene change"}));
  EXPECT_EQ(director->getRunningScene(), second.get());
}

// Spins until `seconds` have passed on the steady clock.
void busyFor(double seconds) {
  // The steady clock never jumps back, and the loop does not end early, so at least `seconds` pass
  // and the timing checks can use plain lower bounds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Spends its two milliseconds in draw alone, which gives the submit phase a known minimum.
struct SlowRenderer : Renderer {
  void beginFrame(Color4B) override {}
  void draw(const DrawQueue&) override { busyFor(0.002); }
  void endFrame() override {}
};

TEST(DirectorLoopTest, FramePhasesTellTheSchedulerFromTheRenderer) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  h.runScene(scene);
  scene->schedule([](float) { busyFor(0.006); }, "slow tick");
  SlowRenderer renderer;
  Director* director = Director::getInstance();
  director->setRenderer(&renderer);
  // Two frames, because the first one after scheduling does not tick and the slow callback would
  // be missing from the update phase.
  h.step();
  h.step();
  // The renderer lives on this test's stack and goes before the harness does, so the director must
  // let go of it first.
  director->setRenderer(nullptr);
  const Director::FramePhases& phases = director->getLastFramePhases();
  // Lower bounds only: a busy machine can stretch a phase but not shorten it. The visit and sort
  // phases have no known cost here, so they just must not be negative.
  EXPECT_GE(phases.update, 0.006);
  EXPECT_GE(phases.submit, 0.002);
  EXPECT_GE(phases.visit, 0.0);
  EXPECT_GE(phases.sort, 0.0);
}

TEST(DirectorLoopTest, StoppedAnimationRunsNothing) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  h.runScene(scene);
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "tick");
  Director* director = Director::getInstance();
  director->stopAnimation();
  // A whole second passes without a tick, and none of it is made up for after the restart.
  h.advance(1.f);
  EXPECT_EQ(ticks, 0);
  director->startAnimation();
  h.advance(0.1f);
  // 0.1 seconds are five frames, the first of which does not tick.
  EXPECT_EQ(ticks, 4);  // the first frame after scheduling adds no time
}

TEST(DirectorLoopTest, ResetEndsTheSceneAndEverythingScheduled) {
  std::vector<std::string> events;
  {
    // The inner block ends the harness early, so what its destruction leaves behind can be looked
    // at.
    harness::Harness h;
    h.runScene(sceneWith("scene", &events));
    // Posted but never given a frame: the task must be dropped and not run, so it is absent from
    // the events below and nothing is left pending.
    Director::getInstance()->getMainThreadQueue().post([&] { events.push_back("queued task"); });
  }
  EXPECT_EQ(events, (std::vector<std::string>{"scene enter", "scene transition finished", "scene exit",
                                              "scene destroyed"}));
  EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
  EXPECT_EQ(Director::getInstance()->getMainThreadQueue().pending(), 0u);
}

}  // namespace
}  // namespace eng
