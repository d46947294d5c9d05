/*
 * Follows the moving arrow hint and the single pulse through time by reading the node's position,
 * scale and opacity. Each test starts a hint on the fixture's arrow, runs one frame with
 * startClock() and then advances to chosen moments of the round. The arrow's resting place of
 * (500, 400) and scale of 0.8 are the base for the expected numbers. Restarting a hint must
 * neither move that base nor leave a second action running.
 */
#include <gtest/gtest.h>

#include "game/audio/HintFixture.h"

namespace {

class HintArrowTest : public HintFixture {
 protected:
  void SetUp() override {
    HintFixture::SetUp();
    arrow = eng::Node::create();
    arrow->setPosition(500.f, 400.f);
    arrow->setScale(0.8f);
    // Starts hidden, so the first test can tell that the hint itself shows the arrow.
    arrow->setVisible(false);
    layer->addChild(arrow);
  }
  eng::RefPtr<eng::Node> arrow;
};

const eng::Vec2 kOffset{60.f, 0.f};

TEST_F(HintArrowTest, NudgesAlongTheOffsetAndBackForEver) {
  hints()->spArrowGUI(180.f, arrow, kOffset);
  startClock();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->getRotationY(), 180.f);

  harness.advance(1.5f);  // waited 0.5 s, moved for 1 s
  EXPECT_NEAR(arrow->getPositionX(), 560.f, 0.5f);
  harness.advance(0.5f);  // shrunk, faded out, moved back
  EXPECT_NEAR(arrow->getPositionX(), 500.f, 0.5f);
  EXPECT_NEAR(arrow->getScale(), 0.75f, 1e-4f);
  harness.advance(0.2f);  // faded in again: one round is 2.2 s
  EXPECT_EQ(arrow->getOpacity(), 255);

  // Twenty whole rounds end at the same point of a round, so an error that adds up would show in
  // the place or the scale.
  harness.advance(2.2f * 20);
  EXPECT_NEAR(arrow->getPositionX(), 500.f, 0.5f);
  EXPECT_NEAR(arrow->getScale(), 0.75f, 1e-4f) << "settles at the first round's scale";
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
}

// A restart must put back the remembered rest, not take the present values as the new one;
// otherwise each restart would shift or shrink the arrow further. The checks come before the next
// frame, so the call itself has to restore everything.
TEST_F(HintArrowTest, AgainRestartsFromTheRestWhereverTheOldRoundWas) {
  hints()->spArrowGUI(0.f, arrow, kOffset);
  startClock();
  // Stopped halfway out, then shrunk and faded: the worst moments to restart.
  for (float restartAt : {1.0f, 1.65f, 1.9f}) {
    harness.advance(restartAt);
    hints()->spArrowGUI(0.f, arrow, kOffset);
    EXPECT_NEAR(arrow->getPositionX(), 500.f, 0.5f) << "at " << restartAt;
    EXPECT_NEAR(arrow->getScale(), 0.8f, 1e-4f) << "at " << restartAt;
    EXPECT_EQ(arrow->getOpacity(), 255) << "at " << restartAt;
    startClock();
  }
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
  harness.advance(1.5f);
  EXPECT_NEAR(arrow->getPositionX(), 560.f, 0.5f) << "the new round starts from the beginning";
}

// Only the hint's own shift is taken back. The arrow is partway along x when the caller adds 100
// to y, and the restart leads to (500, 500).
TEST_F(HintArrowTest, RestartKeepsAMoveTheCallerMadeMeanwhile) {
  hints()->spArrowGUI(0.f, arrow, kOffset);
  startClock();
  harness.advance(1.0f);
  arrow->setPosition(arrow->getPosition() + eng::Vec2{0.f, 100.f});
  hints()->spArrowGUI(0.f, arrow, kOffset);
  EXPECT_NEAR(arrow->getPositionX(), 500.f, 0.5f);
  EXPECT_NEAR(arrow->getPositionY(), 500.f, 0.5f);
}

TEST_F(HintArrowTest, PulseReturnsToTheScaleItStartedFrom) {
  hints()->scaleSprite(0.5f, arrow);
  startClock();
  // The pulse goes from 0.8 down to 0.75, up to 0.85 and back, seen at 0.7, 0.9 and 1.1 s.
  harness.advance(0.7f);
  EXPECT_NEAR(arrow->getScale(), 0.75f, 1e-4f);
  harness.advance(0.2f);
  EXPECT_NEAR(arrow->getScale(), 0.85f, 1e-4f);
  harness.advance(0.2f);
  EXPECT_NEAR(arrow->getScale(), 0.8f, 1e-4f);
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

}  // namespace
