#include "game/app/LoadScene.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "game/support/GameFixture.h"

namespace {

class LoadSceneTest : public GameFixture {
 protected:
  eng::ui::LoadingBar* bar() { return game().find<eng::ui::LoadingBar>("loadingScene/dad/LoadingBar"); }
  eng::Node* marker() { return game().find("loadingScene/dad/Node_1"); }
  bool atlasesLoaded() {
    return eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("Home/spriteSmall.plist");
  }
};

TEST_F(LoadSceneTest, FiveTicksShowFivePercentWithTheMarkerAtTheBarsEnd) {
  game().runScene(LoadScene::createScene());
  ASSERT_NE(bar(), nullptr);
  ASSERT_NE(marker(), nullptr);
  game().step();  // the first frame shows the scene; its tick counts from there
  game().step(0.05f);
  EXPECT_FLOAT_EQ(bar()->getPercent(), 5.f);
  EXPECT_NEAR(marker()->getPositionX(), bar()->getContentSize().width * 5 / 100, 1e-3);
  EXPECT_FALSE(atlasesLoaded());
}

TEST_F(LoadSceneTest, LongFramesStillLoadTheAtlasesOnceAndLeaveOnce) {
  game().runScene(LoadScene::createScene());
  eng::Scene* loading = game().runningScene();
  game().step();
  game().step(0.47f);
  EXPECT_FLOAT_EQ(bar()->getPercent(), 47.f);
  EXPECT_FALSE(atlasesLoaded());
  game().step(0.07f);  // ticks 48..54 in one frame
  EXPECT_TRUE(atlasesLoaded());
  EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("apple.png"), nullptr);
  game().step(0.5f);   // ticks 55..104: the hundredth starts the fade once
  EXPECT_TRUE(eng::Director::getInstance()->isInTransition() || game().runningScene() != loading);
}

TEST_F(LoadSceneTest, AfterTheFadeTheLoadingTickNoLongerRuns) {
  game().runScene(LoadScene::createScene());
  eng::Scene* loading = game().runningScene();
  game().advance(1.0f);
  ASSERT_TRUE(game().finishTransition());
  EXPECT_NE(game().runningScene(), loading);
  EXPECT_EQ(game().find("loadingScene"), nullptr);
}

}  // namespace
