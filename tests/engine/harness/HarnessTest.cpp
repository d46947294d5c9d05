/*
 * Checks the test harness against a small known scene: finding nodes by path, sending taps and
 * drags, stepping time and starting from a reset director. Each test creates its harness first,
 * runs a scene through it, and only then looks up nodes or reads the director, a singleton shared
 * by all the tests.
 */
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Scene > Layer > "Root_Node" > "PageView_1", the page 200 x 100 at (300, 200).
RefPtr<Scene> pagedScene() {
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Layer> layer = Layer::create();
  scene->addChild(layer);
  RefPtr<Node> root = Node::create();
  root->setName("Root_Node");
  root->setPosition(100, 100);
  layer->addChild(root);
  RefPtr<Node> page = Node::create();
  page->setName("PageView_1");
  page->setContentSize({200, 100});
  page->setPosition(200, 100);
  root->addChild(page);
  return scene;
}

TEST(HarnessTest, FindsNodesByPathAndLogsMissingParts) {
  harness::Harness h;
  h.runScene(pagedScene());
  Node* page = h.find("Root_Node/PageView_1");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getName(), "PageView_1");
  // The page's corner (300, 200) plus half its size of 200 x 100 gives (400, 250).
  EXPECT_EQ(harness::Harness::centreOf(page), Vec2(400, 250));
  EXPECT_EQ(h.find("Root_Node/Nothing"), nullptr);
  EXPECT_TRUE(h.logs().contains("no node \"Nothing\" on the path \"Root_Node/Nothing\""));
  // Both names exist, but a path runs from parent to child, so the reversed order finds nothing.
  EXPECT_EQ(h.find("PageView_1/Root_Node"), nullptr);
}

TEST(HarnessTest, TapsAndDragsArriveAtTheNodeInDesignCoordinates) {
  harness::Harness h;
  h.runScene(pagedScene());
  Node* page = h.find("Root_Node/PageView_1");
  std::vector<Vec2> seen;
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch* t, Event*) {
    seen.push_back(t->getLocation());
    // Claiming the touch is what brings the moved and ended calls; with false only the first point
    // would be recorded.
    return true;
  };
  listener->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
  listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, page);
  EXPECT_TRUE(h.tapNode("Root_Node/PageView_1"));
  // A tap is a press and a release at one point, with no move between.
  EXPECT_EQ(seen, (std::vector<Vec2>{{400, 250}, {400, 250}}));
  seen.clear();
  const double before = h.elapsed();
  EXPECT_TRUE(h.dragNode(page, {600, 250}, 2));
  // Two moves cover 200 units, so they stop at x 500 and 600; the release repeats the last point.
  EXPECT_EQ(seen, (std::vector<Vec2>{{400, 250}, {500, 250}, {600, 250}, {600, 250}}));
  EXPECT_NEAR(h.elapsed() - before, 0.04, 1e-6);  // one frame per move
  EXPECT_FALSE(h.tapNode("Root_Node/Missing"));
}

TEST(HarnessTest, AdvanceStepsWholeFramesOfTheGamesFrameTime) {
  harness::Harness h;
  RefPtr<Scene> scene = Scene::create();
  h.runScene(scene);
  int frames = 0;
  scene->scheduleUpdate();
  scene->schedule([&](float) { ++frames; }, "count");
  h.advance(1.f);
  EXPECT_EQ(frames, 49);  // 50 frames; the first one adds no time to a schedule
  EXPECT_NEAR(h.elapsed(), 1.0, 1e-5);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 50u);
}

TEST(HarnessTest, EachHarnessStartsFromACleanDirector) {
  {
    // The inner scope ends this harness before the next one is made. It leaves a running scene, a
    // changed frame size and a listener, the three things checked below.
    harness::Harness h;
    h.runScene(pagedScene());
    Director::getInstance()->setFrameSize(2048, 1536);
    Director::getInstance()->getEventDispatcher()->addCustomEventListener("x", [](EventCustom*) {});
  }
  harness::Harness h;
  EXPECT_EQ(h.runningScene(), nullptr);
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), (Size{1334, 750}));
  EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getListenerCount(), 0u);
}

}  // namespace
}  // namespace eng
