/*
 * Covers the blinking hand that stays until it is removed by its key. The key is the name of the
 * hand's node and also the name of a stored setting that turns the hint off. The tests add and
 * remove hands on the fixture's layer, count them by name and read their opacity as time advances.
 * The fixture gives each test a fresh settings store, so a key stored by one can't silence
 * another.
 */
#include <gtest/gtest.h>

#include "game/audio/HintFixture.h"

namespace {

class HintGuideClickTest : public HintFixture {};

TEST_F(HintGuideClickTest, BlinksUntilRemoved) {
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  ASSERT_EQ(handsNamed("guide_wheel"), 1);
  eng::Node* hand = layer->getChildByName("guide_wheel");
  EXPECT_EQ(hand->getOpacity(), 0);
  EXPECT_EQ(hand->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
  startClock();

  // A round lasts 0.8 s: the hand is fully visible at 0.5 s and gone again at 0.8 s.
  harness.advance(0.5f);
  EXPECT_EQ(hand->getOpacity(), 255);
  harness.advance(0.3f);
  EXPECT_EQ(hand->getOpacity(), 0);
  harness.advance(60.f + 0.5f);  // 76 rounds of 0.8 s later, at the same point of a round
  EXPECT_EQ(hand->getOpacity(), 255);
  EXPECT_EQ(handsNamed("guide_wheel"), 1);
}

// Hands with the same key are not merged, so each guideClick needs its own removeGuideClick.
TEST_F(HintGuideClickTest, TwiceAddsTwoHandsAndEachRemoveTakesOne) {
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 2);

  hints()->removeGuideClick("guide_wheel", layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 1);
  hints()->removeGuideClick("guide_wheel", layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 0);
  hints()->removeGuideClick("guide_wheel", layer);  // nothing left: nothing happens
  EXPECT_EQ(handsNamed("guide_wheel"), 0);
}

// The stored key blocks removal as well as adding. A hand already on the layer therefore stays, so
// a caller must remove it before storing true.
TEST_F(HintGuideClickTest, KeyStoredAsTrueSwitchesTheHintOff) {
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  eng::KeyValueStore::getInstance()->setBool("guide_wheel", true);

  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 1) << "no new hand";
  hints()->removeGuideClick("guide_wheel", layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 1) << "and no removal either";
}

TEST_F(HintGuideClickTest, OtherKeysAreLeftAlone) {
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  hints()->guideClick("guide_door", {100.f, 300.f}, layer);
  hints()->removeGuideClick("guide_door", layer);
  EXPECT_EQ(handsNamed("guide_wheel"), 1);
  EXPECT_EQ(handsNamed("guide_door"), 0);
}

TEST_F(HintGuideClickTest, LeavingTheSceneTakesTheHandWithIt) {
  hints()->guideClick("guide_wheel", {400.f, 300.f}, layer);
  eng::RefPtr<eng::Node> hand = layer->getChildByName("guide_wheel");
  harness.runScene(eng::Scene::create());
  // The fixture's own references would keep the old scene alive, so both are dropped before the
  // step. The test's reference to the hand lets it be examined after it has left its parent.
  layer = nullptr;
  scene = nullptr;
  harness.step();
  EXPECT_EQ(hand->getParent(), nullptr);
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

}  // namespace
