#include "game/app/LoadScene.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/GameEnd.h"
#include "game/home/ChooseScenePreload.h"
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

// While the bar fills, the home scene's pictures and skeletons are made a
// piece per tick, so the tick that builds it decodes next to nothing.
TEST_F(LoadSceneTest, TheHomeScenesPicturesAndSkeletonsAreReadyBeforeItIsBuilt) {
  game().runScene(LoadScene::createScene());
  eng::Scene* loading = game().runningScene();
  game().step();
  for (int tick = 1; tick < 100; ++tick) game().step(0.01f);
  ASSERT_FLOAT_EQ(bar()->getPercent(), 99.f);
  for (const SkeletonFiles& files : {kSunSkeleton, kFirstVehicleSkeletons, kSecondVehicleSkeletons})
    EXPECT_TRUE(eng::SkeletonDataCache::getInstance()->isHeld(files.json, files.atlas)) << files.json;
  eng::TextureCache* textures = eng::TextureCache::getInstance();
  for (const char* picture : {"res/Home/sky.png", "res/Home/hill_back.png", "res/Home/hill_front.png"})
    EXPECT_NE(textures->getTextureForKey(picture), nullptr) << picture;
  const size_t before = textures->getTextureBytes();

  game().step(0.01f);  // the hundredth tick builds the home scene
  ASSERT_TRUE(eng::Director::getInstance()->isInTransition() || game().runningScene() != loading);
  EXPECT_LT(textures->getTextureBytes() - before, size_t{1} << 20);
}

TEST_F(LoadSceneTest, AfterTheFadeTheLoadingTickNoLongerRuns) {
  game().runScene(LoadScene::createScene());
  eng::Scene* loading = game().runningScene();
  game().advance(1.0f);
  ASSERT_TRUE(game().finishTransition());
  EXPECT_NE(game().runningScene(), loading);
  EXPECT_EQ(game().find("loadingScene"), nullptr);
}

// The hand-over to the home scene: a fade through white of 0.4 s, white
// at its middle.
TEST_F(LoadSceneTest, HandsOverThroughAWhiteFadeOfFourTenthsOfASecond) {
  game().runScene(LoadScene::createScene());
  eng::Director* director = eng::Director::getInstance();
  game().step();
  for (int tick = 0; tick < 200 && !director->isInTransition(); ++tick) game().step(0.01f);
  ASSERT_TRUE(director->isInTransition());
  float faded = 0.f;
  eng::Color4B strongest{0, 0, 0, 0};
  while (director->isInTransition() && faded < 2.f) {
    game().step(0.01f);
    faded += 0.01f;
    const eng::DrawQueue& queue = director->getDrawQueue();
    if (!director->isInTransition() || queue.commands().empty()) continue;
    const eng::DrawCommand& fade = queue.commands().back();
    if (fade.texture != nullptr) continue;
    const eng::Color4B colour = queue.vertices()[static_cast<size_t>(queue.indices()[fade.firstIndex])].color;
    if (colour.a > strongest.a) strongest = colour;
  }
  EXPECT_NEAR(faded, 0.4f, 0.015f);
  EXPECT_EQ(strongest, (eng::Color4B{255, 255, 255, 255}));
}

}  // namespace

namespace {

struct LoadingScreen {
  int width;
  int height;
};

class LoadSceneScreenTest : public LoadSceneTest, public ::testing::WithParamInterface<LoadingScreen> {};

// The picture covers the whole visible area with one scale (a round sun
// stays round) and stays centred on it, from 21:9 phones to 4:3 tablets.
TEST_P(LoadSceneScreenTest, PictureKeepsItsShapeAndCoversTheScreen) {
  useFrameSize(GetParam().width, GetParam().height);
  game().runScene(LoadScene::createScene());
  eng::Node* picture = game().find("loadingScene/bg_1");
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY());
  const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
  const eng::Size& size = picture->getContentSize();
  const eng::Vec2 bottomLeft = picture->convertToWorldSpace({0, 0});
  const eng::Vec2 topRight = picture->convertToWorldSpace({size.width, size.height});
  EXPECT_LE(bottomLeft.x, 0.5f);
  EXPECT_LE(bottomLeft.y, 0.5f);
  EXPECT_GE(topRight.x, screen.width - 0.5f);
  EXPECT_GE(topRight.y, screen.height - 0.5f);
  EXPECT_NEAR((bottomLeft.y + topRight.y) / 2, screen.height / 2, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadSceneScreenTest,
                         ::testing::Values(LoadingScreen{1334, 750}, LoadingScreen{2520, 1080},
                                           LoadingScreen{2340, 1080}, LoadingScreen{2048, 1536}));

}  // namespace

// Every path through the game returns home: with its document damaged the
// game says so and ends, rather than leaving the loading picture with
// nothing to press.
TEST_F(LoadSceneTest, ADamagedHomeDocumentEndsTheGameWithAFailure) {
  const std::filesystem::path shadow = dataDir() / "shadow";
  std::filesystem::create_directories(shadow / "res");
  std::ofstream(shadow / "res" / "Home.csb") << "{\"format\": \"tinygarage-scene\", \"root\": [";
  eng::FileUtils::getInstance()->addSearchPath(shadow.string());
  eng::LogCapture logs;
  game().runScene(LoadScene::createScene());
  eng::Scene* loading = game().runningScene();
  EXPECT_EQ(gameEndCode(), std::nullopt);
  game().advance(1.5f);
  EXPECT_EQ(game().runningScene(), loading);
  EXPECT_EQ(gameEndCode(), std::optional<int>(1));
  EXPECT_TRUE(logs.contains("res/Home.csb"));
  EXPECT_TRUE(logs.contains("the game ends"));
}
