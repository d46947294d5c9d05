// The settings the home scene restores, or writes on the first start, from
// the real content and an emptied or prepared store.
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/audio/AudioManager.h"
#include "game/home/ChooseScene.h"
#include "game/support/GameFixture.h"

namespace {

class ChooseSceneSettingsTest : public GameFixture {
 protected:
  bool openHome() {
    game().runScene(ChooseScene::createScene());
    game().step();
    return game().find("Root_Node") != nullptr;
  }
  std::string pictureOf(const char* path) {
    auto* sprite = game().find<eng::Sprite>(path);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
  }
  void storeReturningPlayer(bool music, bool voice) {
    settings().setBool("SETTING_DEFAULT", true);
    settings().setBool("bMusic", music);
    settings().setBool("bSpeaker", voice);
    settings().setInt("LEVEL", 0);
    settings().flush();
  }
};

// Every key the first start writes, read with the opposite fallback so that
// a missing key shows.
TEST_F(ChooseSceneSettingsTest, FirstStartWritesEveryDefault) {
  ASSERT_TRUE(openHome());
  for (const char* key : {"SETTING_DEFAULT", "bMusic", "bSpeaker", "bMusicClicked", "bSpeakerClicked"})
    EXPECT_TRUE(settings().getBool(key, false)) << key;
  EXPECT_EQ(settings().getInt("LEVEL", -1), 0);
  EXPECT_EQ(settings().getInt("RANDOM_MODE", -1), 1);
  EXPECT_FLOAT_EQ(AudioManager::volume, 1.0f);
  EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.7f);
  EXPECT_EQ(pictureOf("Root_Node/cbMusic"), "Home/Home/music2_1.png");
  EXPECT_EQ(pictureOf("Root_Node/cbSpeaker"), "Home/Home/music1_1.png");
}

// Voice switched off last time: effects and voice stay silent, the music
// plays on, and each switch shows its own state.
TEST_F(ChooseSceneSettingsTest, StoredVoiceOffIsObeyed) {
  storeReturningPlayer(/*music=*/true, /*voice=*/false);
  ASSERT_TRUE(openHome());
  EXPECT_FLOAT_EQ(AudioManager::volume, 0.0f);
  EXPECT_FALSE(AudioManager::bSpeaker);
  EXPECT_TRUE(AudioManager::bMusic);
  EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.7f);
  EXPECT_EQ(pictureOf("Root_Node/cbSpeaker"), "Home/Home/music1_2.png");
  EXPECT_EQ(pictureOf("Root_Node/cbMusic"), "Home/Home/music2_1.png");
}

TEST_F(ChooseSceneSettingsTest, StoredMusicOffShowsTheMusicSwitchOff) {
  storeReturningPlayer(/*music=*/false, /*voice=*/true);
  ASSERT_TRUE(openHome());
  EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.0f);
  EXPECT_FLOAT_EQ(AudioManager::volume, 1.0f);
  EXPECT_EQ(pictureOf("Root_Node/cbMusic"), "Home/Home/music2_2.png");
  EXPECT_EQ(pictureOf("Root_Node/cbSpeaker"), "Home/Home/music1_1.png");
}

}  // namespace
