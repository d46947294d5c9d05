/*
 * Checks what the end layers put on the screen, play and report, and that the home button works
 * once. The fixture supplies the running layer with its home button, and each test adds a win or
 * failure layer and moves the clock. Sounds are counted from the recording backend, while nodes
 * are found by name or by type among the layer's children. The report test also swaps in its own
 * analytics SDK and has to put the shared state back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/NativeBridge.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/ads/FirebaseAnalyticsManager.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"
#include "game/audio/EndGameFixture.h"

namespace {

using EndGameLayerTest = EndGameFixture;

TEST_F(EndGameLayerTest, HomeButtonSitsInTheTopLeftCorner) {
  eng::ui::Button* home = homeButton();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getTag(), AudioManager::kHomeButtonTag);
  const eng::Size size = home->getContentSize();
  const float H = eng::Director::getInstance()->getVisibleSize().height;
  // Dividing by 1.8 rather than 2 leaves a small margin: a button 90 wide, anchored at its middle,
  // sits at x = 50, with 5 to spare at the edge.
  EXPECT_NEAR(home->getPositionX(), size.width / 1.8f, 0.01f);
  EXPECT_NEAR(home->getPositionY(), H - size.height / 1.8f, 0.01f);
}

TEST_F(EndGameLayerTest, WinLayerDimsCheersAndFliesTheButtonsIn) {
  chooseVehicle("Bus");
  AudioManager::getInstance()->createEndGame(layer);
  // Counted before settle(), as the cheer sounds as soon as the layer is built.
  EXPECT_EQ(playsOf("Music/Yay.mp3"), 1);
  settle();

  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const float W = visible.width, H = visible.height;
  eng::ui::Button* next = button("btnNext");
  eng::ui::Button* again = button("btnPlayAgain");
  ASSERT_NE(next, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(next->getTag(), AudioManager::kNextButtonTag);
  EXPECT_EQ(again->getTag(), AudioManager::kPlayAgainButtonTag);
  // The buttons mirror each other about the middle of the screen: at a width of 1200, next stands
  // at 750 and play again at 450.
  EXPECT_NEAR(next->getPositionX(), 2 * W / 3 - 50, 0.5f);
  EXPECT_NEAR(next->getPositionY(), H / 2 - 170, 0.5f);
  EXPECT_NEAR(again->getPositionX(), W / 3 + 50, 0.5f);
  EXPECT_NEAR(again->getPositionY(), H / 2 - 170, 0.5f);
  EXPECT_FLOAT_EQ(next->getScale(), 0.7f);
  EXPECT_EQ(game().find("bgBlack")->getOpacity(), 80);

  // The cheer has no name to search for, so it is found by its type among the direct children.
  eng::SkeletonAnimation* cheer = nullptr;
  for (const auto& child : layer->getChildren())
    if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(child.get())) cheer = skeleton;
  ASSERT_NE(cheer, nullptr);
  EXPECT_EQ(cheer->getLocalZOrder(), 1101);
  // These emitters come 1.5 s after the layer, so they are there only because settle() ran for 2.5
  // s.
  EXPECT_NE(layer->getChildByName("_emitter5"), nullptr);
  EXPECT_NE(layer->getChildByName("_emitter6"), nullptr);
}

// Looks at 1.4 s and at 1.6 s, which pins the delay to within a tenth of a second on either side.
TEST_F(EndGameLayerTest, LateFlowersComeAfterOneAndAHalfSeconds) {
  AudioManager::getInstance()->createEndGame(layer);
  game().advance(1.4f);
  EXPECT_EQ(layer->getChildByName("_emitter5"), nullptr);
  game().advance(0.2f);
  auto* right = dynamic_cast<eng::ParticleSystem*>(layer->getChildByName("_emitter6"));
  ASSERT_NE(right, nullptr);
  EXPECT_FLOAT_EQ(right->getAngle(), 125.f);
  EXPECT_FLOAT_EQ(right->getPositionX(), eng::Director::getInstance()->getVisibleSize().width);
}

// The win layer reports the game's end once, with the vehicle in both the
// parameter's name and its value; the failure layer reports nothing.
TEST_F(EndGameLayerTest, WinLayerReportsEndMiniGameWithTheVehicle) {
  // The recorder must be current before the manager is reset and initialised, so that init() runs
  // with it in place.
  auto recorder = std::make_shared<sdk::RecordingAnalyticsSdk>();
  sdk::AnalyticsSdk::setCurrent(recorder);
  FirebaseAnalyticsManager::getInstance()->resetForTests();
  FirebaseAnalyticsManager::getInstance()->init();
  eng::NativeBridge::getInstance()->setNetworkOverride(true);

  chooseVehicle("Bus");
  AudioManager::getInstance()->createEndGame(layer);
  // A second vehicle makes a stray report from the failure layer recognisable, as it would name
  // Car and not Bus.
  chooseVehicle("Car");
  AudioManager::getInstance()->createEndGameFAIL(layer);
  // Plain auto makes a copy, so the reports outlast the clean-up below, which runs before the
  // comparison.
  const auto reports = recorder->reports();

  eng::NativeBridge::getInstance()->reset();
  FirebaseAnalyticsManager::getInstance()->resetForTests();
  sdk::AnalyticsSdk::setCurrent(nullptr);
  EXPECT_EQ(reports, (std::vector<sdk::AnalyticsReport>{
                         sdk::AnalyticsReport::event("endMiniGame", "end mini Bus", "end mini Bus")}));
}

// The 2.5 s of settle() go past the moment when the win layer's late flowers appear, so delayed
// emitters would be caught here too.
TEST_F(EndGameLayerTest, FailureLayerHasButtonsOnlyAndNoCheer) {
  chooseVehicle("Car");
  AudioManager::getInstance()->createEndGameFAIL(layer);
  settle();
  EXPECT_EQ(playsOf("Music/Yay.mp3"), 0);
  EXPECT_NE(button("btnNext"), nullptr);
  EXPECT_NE(button("btnPlayAgain"), nullptr);
  for (const auto& child : layer->getChildren()) {
    EXPECT_EQ(dynamic_cast<eng::SkeletonAnimation*>(child.get()), nullptr);
    EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(child.get()), nullptr);
  }
}

// No frame runs between the taps, so the second meets a button already marked as pressed. One
// click and one transition are expected. The fixture still holds the old scene, so the address
// compared below can't belong to a new one.
TEST_F(EndGameLayerTest, HomeButtonPressedTwiceLeavesOnce) {
  eng::ui::Button* home = homeButton();
  game().tapNode(home);
  game().tapNode(home);
  EXPECT_EQ(home->getTag(), AudioManager::kHomeButtonPressedTag);
  EXPECT_EQ(playsOf("Music/click.mp3"), 1);
  EXPECT_TRUE(game().finishTransition());
  EXPECT_NE(game().runningScene(), scene.get());
}

}  // namespace
