/*
 * Checks the hints that take themselves away: the blinking hands and the sliding one. The
 * parameterised test shows a hint, then watches the child count of the node that received it just
 * before and just after the expected end. The other tests look at where a hand sits, how visible
 * it is and where it ends up. Each timed test calls startClock() first, since actions begin
 * counting only from the end of the next frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/audio/HintFixture.h"

namespace {

struct LifetimeCase {
  const char* name;
  // Adds the hint; returns the node that gets the hand.
  std::function<eng::Node*(eng::Layer* layer)> show;
  // Time from the first frame until the hand is gone, met to within 0.1 s.
  float lifetimeSeconds;
};

class HintLifetimeTest : public HintFixture, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(HintLifetimeTest, HandRemovesItselfWhenItsActionsEnd) {
  const LifetimeCase& c = GetParam();
  eng::Node* parent = c.show(layer);
  // Taken after the hint is shown, so it includes the hand, along with whatever else the parent
  // holds.
  size_t before = parent->getChildrenCount();
  ASSERT_GE(before, 1u);
  startClock();

  // Brackets the end: for 6.9 s, the hand must still be there at 6.8 s and be gone at 7.0 s.
  harness.advance(c.lifetimeSeconds - 0.1f);
  EXPECT_EQ(parent->getChildrenCount(), before) << "gone too early";
  harness.advance(0.2f);
  EXPECT_EQ(parent->getChildrenCount(), before - 1) << "still there";
}

// The layer holds the box after addChild, so the raw pointer outlives the local reference. The
// size of 200 by 100 puts the centre at (100, 50), which a later test relies on.
eng::Node* target(eng::Layer* layer) {
  auto box = eng::Node::create();
  box->setContentSize({200.f, 100.f});
  layer->addChild(box);
  return box;
}

// The five blinks last equally long on a layer and on a plain node, while the hint placed over a
// node is much shorter. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintLifetimeTest,
    ::testing::Values(
        LifetimeCase{"BlinkFiveTimesOnLayer",
                     [](eng::Layer* layer) -> eng::Node* {
                       AudioManager::getInstance()->guideClick2({300.f, 200.f}, layer);
                       return layer;
                     },
                     6.9f},
        LifetimeCase{"BlinkFiveTimesOnNode",
                     [](eng::Layer* layer) -> eng::Node* {
                       eng::Node* parent = target(layer);
                       AudioManager::getInstance()->guideClick2({300.f, 200.f}, parent);
                       return parent;
                     },
                     6.9f},
        LifetimeCase{"BlinkOverNode",
                     [](eng::Layer* layer) -> eng::Node* {
                       eng::Node* node = target(layer);
                       AudioManager::getInstance()->guideClick2(node);
                       return node;
                     },
                     1.9f},
        LifetimeCase{"Slide",
                     [](eng::Layer* layer) -> eng::Node* {
                       AudioManager::getInstance()->guideMove({100.f, 100.f}, {600.f, 300.f}, layer);
                       return layer;
                     },
                     3.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintLifetimeTest, BlinkFiveTimesStartsUnseenOnTopOfEverything) {
  hints()->guideClick2({300.f, 200.f}, layer.get());
  eng::Node* hand = layer->getChildren().back();
  EXPECT_EQ(hand->getOpacity(), 0);
  EXPECT_EQ(hand->getGlobalZOrder(), 100.f);
  EXPECT_EQ(hand->getPosition(), (eng::Vec2{300.f, 200.f}));
  startClock();

  harness.advance(0.5f);  // waited 0.2 s, faded in over 0.3 s
  EXPECT_EQ(hand->getOpacity(), 255);
  harness.advance(3.2f);  // five blinks are over: it moves off unseen
  EXPECT_EQ(hand->getOpacity(), 0);
  // This is 6.7 s after the start, just short of the 6.9 s life, so the raw pointer still refers
  // to a living hand. By now it has drifted by (400, 300) from where it began.
  harness.advance(3.0f);
  EXPECT_NEAR(hand->getPositionX(), 700.f, 1.f);
  EXPECT_NEAR(hand->getPositionY(), 500.f, 1.f);
}

// The hand becomes a child of the node, so its place is in the node's own space: half of 200 by
// 100. Unlike the five-blink hint, it is fully visible at once.
TEST_F(HintLifetimeTest, BlinkOverNodeSitsAtItsCentreAboveItsChildren) {
  eng::Node* node = target(layer);
  hints()->guideClick2(node);
  ASSERT_EQ(node->getChildrenCount(), 1u);
  eng::Node* hand = node->getChildren().front();
  EXPECT_EQ(hand->getPosition(), (eng::Vec2{100.f, 50.f}));
  EXPECT_EQ(hand->getLocalZOrder(), 100);
  EXPECT_EQ(hand->getGlobalZOrder(), 2.f);
  EXPECT_EQ(hand->getOpacity(), 255);
}

TEST_F(HintLifetimeTest, SlideEndsAtItsTarget) {
  hints()->guideMove({100.f, 100.f}, {600.f, 300.f}, layer.get());
  eng::Node* hand = layer->getChildren().back();
  EXPECT_EQ(hand->getLocalZOrder(), 100);
  startClock();
  // The target is reached by 2.5 s, while the hand lives for 3.4 s, so it can still be read here.
  harness.advance(2.5f);
  EXPECT_NEAR(hand->getPositionX(), 600.f, 0.5f);
  EXPECT_NEAR(hand->getPositionY(), 300.f, 0.5f);
}

// Each call logs the message once and does nothing more, hence the count of two.
TEST_F(HintLifetimeTest, MissingParentIsLoggedAndSkipped) {
  hints()->guideMove({0.f, 0.f}, {1.f, 1.f}, nullptr);
  hints()->guideClick2(nullptr);
  EXPECT_EQ(harness.logs().count("no node to show the hint on"), 2);
}

}  // namespace
