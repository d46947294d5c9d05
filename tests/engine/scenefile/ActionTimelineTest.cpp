/*
 * Plays keyframe timelines read from JSON text and checks the pose, the play head and the events
 * after a known number of frames. Most tests run the timeline as an action on the Car node, which
 * binds its tracks to nodes by name, and then step the Director's main loop. The first loop only
 * starts the action, so they spend one frame before they measure. At 10 frames a second each later
 * step of 0.1 s moves the play head by one frame. The picture test at the end binds and advances
 * its timeline directly instead.
 */
#include "engine/scenefile/ActionTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneDocument.h"

namespace eng {
namespace {

// A car that drives 0 -> 100 over frames 0..10 ("drive") and climbs over
// frames 11..20 ("climb"), with events along the way, at 10 frames a second.
const char* kDocument = R"({
  "format": "tinygarage-scene", "version": 1,
  "root": { "type": "node", "name": "Root", "children": [
    { "type": "node", "name": "Car", "children": [ { "type": "node", "name": "Stone" } ] },
    { "type": "node", "name": "Other" } ] },
  "timeline": {
    "frameRate": 10, "duration": 20,
    "animations": [ { "name": "drive", "start": 0, "end": 10 }, { "name": "climb", "start": 11, "end": 20 } ],
    "tracks": [
      { "node": "Car",
        "position": [ { "frame": 0, "value": [0, 0] }, { "frame": 10, "value": [100, 0] },
                      { "frame": 11, "value": [100, 0] }, { "frame": 20, "value": [100, 90] } ],
        "events": [ { "frame": 2, "name": "Brake" }, { "frame": 5, "name": "setZoder" },
                    { "frame": 9, "name": "followAction" }, { "frame": 15, "name": "VaCham" } ] },
      { "node": "Stone",
        "opacity": [ { "frame": 0, "value": 0 }, { "frame": 10, "value": 200 } ],
        "visible": [ { "frame": 0, "value": false }, { "frame": 5, "value": true } ],
        "color":   [ { "frame": 0, "value": [0, 0, 0] }, { "frame": 10, "value": [200, 100, 50] } ] }
    ] } })";

// The Director is shared by the whole process, so it is reset both before and after each test to
// keep scenes and actions from leaking into the next one.
class ActionTimelineTest : public testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The same text is parsed twice: once for the nodes and once for the timeline, which refers to
    // them only by name until it is bound.
    root = SceneDocument::loadFromString(kDocument, "timeline-test.csb");
    ASSERT_TRUE(root);
    scene->addChild(root);
    car = root->getChildByName("Car");
    stone = car->getChildByName("Stone");
    timeline = SceneDocument::loadTimelineFromString(kDocument, "timeline-test.csb");
    ASSERT_TRUE(timeline);
    // Events are collected by name in the fixture. A test that sets its own callback replaces this
    // one and has to record them itself.
    timeline->setFrameEventCallback([this](const FrameEvent& e) { events.push_back(e.name); });
  }
  void TearDown() override {
    timeline = nullptr;
    Director::getInstance()->reset();
  }
  // The frame that runs an action does not step it; later frames do.
  void frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
  }

  RefPtr<Scene> scene;
  RefPtr<Node> root;
  // Plain pointers into the tree that `root` keeps alive.
  Node* car = nullptr;
  Node* stone = nullptr;
  RefPtr<ActionTimeline> timeline;
  std::vector<std::string> events;
};

// At frame 4 of 10 the linear values are at 40 %: x = 40, opacity = 200 * 0.4 = 80, colour = (80,
// 40, 20). Visibility is not blended, so it keeps the key of frame 0 until frame 5.
TEST_F(ActionTimelineTest, NamedAnimationPosesItsFramesAndStopsAtItsEnd) {
  car->runAction(timeline);
  timeline->play("drive", false);
  frames(1);  // the frame that started it
  EXPECT_TRUE(timeline->isPlaying());
  frames(4);  // 0.4 s = frame 4
  EXPECT_EQ(timeline->getCurrentFrame(), 4);
  EXPECT_NEAR(car->getPositionX(), 40.f, 1e-3f);
  EXPECT_EQ(stone->getOpacity(), 80);
  EXPECT_FALSE(stone->isVisible());
  EXPECT_EQ(stone->getColor(), (Color3B{80, 40, 20}));
  // Overshoots the end of "drive" by four frames. The play head must stop at frame 10 instead of
  // running on into "climb", where y starts to rise.
  frames(10);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_NEAR(car->getPositionX(), 100.f, 1e-3f);
  EXPECT_NEAR(car->getPositionY(), 0.f, 1e-3f);  // never entered "climb"
  EXPECT_TRUE(stone->isVisible());
}

// The round is 10 frames long, so frame 13 becomes 13 - 10 = 3 and x is 30.
TEST_F(ActionTimelineTest, LoopingAnimationWrapsToItsFirstFrame) {
  car->runAction(timeline);
  timeline->play("drive", true);
  frames(1);
  frames(13);  // 1.3 s: 10 frames to the end, then 3 into the next round
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(timeline->getCurrentFrame(), 3);
  EXPECT_NEAR(car->getPositionX(), 30.f, 1e-3f);
}

TEST_F(ActionTimelineTest, TimeSpeedSlowsThePlayHead) {
  car->runAction(timeline);
  timeline->setTimeSpeed(0.5f);
  // Unlike play, this is not bound to a named animation: it plays from the given frame towards the
  // end of the whole timeline.
  timeline->gotoFrameAndPlay(0, false);
  frames(1);
  frames(4);  // 0.4 s at half speed = frame 2
  EXPECT_EQ(timeline->getCurrentFrame(), 2);
  EXPECT_NEAR(car->getPositionX(), 20.f, 1e-3f);
}

// One step of 1.6 s covers 16 frames and crosses the events at 2, 5, 9 and 15. Each has to be
// reported although no step ended on its frame.
TEST_F(ActionTimelineTest, LongFrameFiresEverySkippedEventOnceInOrder) {
  car->runAction(timeline);
  timeline->gotoFrameAndPlay(0, false);
  frames(1);
  frames(1, 1.6f);  // frame 0 -> 16 in one step
  EXPECT_EQ(events, (std::vector<std::string>{"Brake", "setZoder", "followAction", "VaCham"}));
  // Runs past frame 20, the end of the timeline, which stops it as it does not loop.
  frames(10);
  EXPECT_EQ(events.size(), 4u);  // nothing fires twice
  EXPECT_FALSE(timeline->isPlaying());
}

// The second round gets only as far as frame 4, past Brake at 2 but short of setZoder at 5, so one
// more event is heard. "VaCham" at 15 lies outside "drive" and never fires.
TEST_F(ActionTimelineTest, LoopingFiresEventsAgainEachRound) {
  car->runAction(timeline);
  timeline->play("drive", true);
  frames(1);
  frames(11, 0.1f);  // frames 1..10, then 0 (wrap) and 1
  frames(3, 0.1f);   // 2, 3, 4
  EXPECT_EQ(events, (std::vector<std::string>{"Brake", "setZoder", "followAction", "Brake"}));
}

// Running the action binds the tracks by name, so a binding made by hand has to come after
// runAction. The later play call leaves it in place.
TEST_F(ActionTimelineTest, RebindingTheFirstTrackMovesAnotherNodeInstead) {
  Node* other = root->getChildByName("Other");
  car->runAction(timeline);
  ASSERT_EQ(timeline->getTracks()[0]->getNode(), car);
  timeline->getTracks()[0]->setNode(stone);
  timeline->getTracks()[0]->setNode(other);  // the last binding wins
  timeline->play("drive", false);
  frames(1);
  frames(5);
  // Frame 5 of 10 is x = 50, on the rebound node only. The nodes bound earlier are no longer
  // written to.
  EXPECT_NEAR(other->getPositionX(), 50.f, 1e-3f);
  EXPECT_NEAR(car->getPositionX(), 0.f, 1e-3f);
  EXPECT_NEAR(stone->getPositionX(), 0.f, 1e-3f);
}

// Nothing was playing before the call, so the unknown name must leave the timeline stopped and put
// the name in the log.
TEST_F(ActionTimelineTest, UnknownAnimationLogsAndKeepsPlayingState) {
  LogCapture capture;
  car->runAction(timeline);
  timeline->play("nope", false);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_TRUE(capture.contains("nope"));
}

// A timeline runs on one target but may drive nodes of several trees. The first attachTo starts
// the action on `copy`, and the second only binds tracks, so car gets no running action.
TEST_F(ActionTimelineTest, AttachingToASecondNodeBindsItsTracksToo) {
  RefPtr<Node> copy = Node::create();
  RefPtr<Node> copyStone = Node::create();
  copyStone->setName("Stone");
  copy->addChild(copyStone);
  scene->addChild(copy);
  // Clears the second track, "Stone", so that its final node can only come from the attachTo
  // calls.
  timeline->getTracks()[1]->setNode(nullptr);
  timeline->attachTo(copy);    // first: runs on copy
  timeline->attachTo(car);     // later: binds Car's tracks as well
  EXPECT_EQ(timeline->getTarget(), copy.get());
  EXPECT_EQ(timeline->getTracks()[0]->getNode(), car);
  EXPECT_EQ(timeline->getTracks()[1]->getNode(), stone);  // the later binding wins
  EXPECT_EQ(copy->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
}

// An event callback may call play while the timeline is still working through a step. That has to
// end the step: followAction at frame 9 is not reported although the step was long enough to reach
// it.
TEST_F(ActionTimelineTest, PlayingAnotherAnimationFromAnEventTakesOver) {
  car->runAction(timeline);
  timeline->setFrameEventCallback([this](const FrameEvent& e) {
    events.push_back(e.name);
    if (e.name == "setZoder") timeline->play("climb", false);
  });
  timeline->play("drive", false);
  frames(1);
  frames(1, 1.0f);  // passes Brake and setZoder; the rest of "drive" is skipped
  EXPECT_EQ(events, (std::vector<std::string>{"Brake", "setZoder"}));
  // The head stands on the first frame of "climb", so the time left over from the step is not
  // spent on the new animation.
  EXPECT_EQ(timeline->getCurrentFrame(), 11);
  // Five frames on from 11 is 16, past VaCham at 15.
  frames(1, 0.5f);
  EXPECT_EQ(events.back(), "VaCham");
}

// Needs no scene: the tracks are bound by hand and advance moves the play head at once, with no
// starting frame to spend. The pictures differ in width, so the sprite's content size tells which
// one is shown.
TEST(ActionTimelinePictureTest, SpriteFrameKeyframesSwapThePictureWithoutBlending) {
  Director::getInstance()->reset();
  // Registers the pictures in the cache under the names the document uses, so no files are needed.
  TextureCache::getInstance()->addImage(Image(10, 10), "timeline/wheel1.png");
  TextureCache::getInstance()->addImage(Image(20, 10), "timeline/wheel2.png");
  const char* text = R"({"format": "tinygarage-scene", "version": 1,
    "root": {"type": "sprite", "name": "wheel", "image": "timeline/wheel1.png"},
    "timeline": {"frameRate": 10, "tracks": [{"node": "wheel", "spriteFrame": [
      {"frame": 0, "value": "timeline/wheel1.png"}, {"frame": 4, "value": {"file": "timeline/wheel2.png"}}]}]}})";
  RefPtr<Node> root = SceneDocument::loadFromString(text, "wheel.csb");
  RefPtr<ActionTimeline> timeline = SceneDocument::loadTimelineFromString(text, "wheel.csb");
  ASSERT_TRUE(root && timeline);
  auto* wheel = dynamic_cast<Sprite*>(root.get());
  timeline->bindTracks(root);
  timeline->gotoFrameAndPlay(0, false);
  timeline->advance(0.35f);  // frame 3.5: still the first picture
  EXPECT_EQ(wheel->getContentSize().width, 10.f);
  // 0.45 s is frame 4.5, past the key at frame 4.
  timeline->advance(0.1f);
  EXPECT_EQ(wheel->getContentSize().width, 20.f);
  timeline->unbindTracks();
}

}  // namespace
}  // namespace eng
