// The settings panel of the home scene, through taps on the real content.
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/BMFont.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/PageView.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/support/HomeScreen.h"

namespace {

// Adds helpers to the home-scene fixture that judge a tap by its effects: which sounds were
// played, which picture a switch shows and what a reopened settings store still holds.
class SettingsPanelTest : public HomeScreenTest {
 protected:
  // Each comparison adds 1 or 0, so the result is the number of recorded plays of exactly this
  // path. The recorder keeps its calls until clearCalls(), so a count covers everything since the
  // last clear.
  int playsOf(const std::string& file) {
    int count = 0;
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }
  // Compares texture pointers with the cache entry for the picture. It is also false when the node
  // is missing or no sprite, or when the picture is not in the cache, so a wrong path cannot pass.
  bool shows(const std::string& path, const std::string& picture) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node(path));
    eng::Texture* texture = eng::TextureCache::getInstance()->getTextureForKey(picture);
    return sprite && texture && sprite->getTexture() == texture;
  }
  // Closes the settings database and opens it again, as a new process would.
  void restartStore() { eng::KeyValueStore::destroyInstance(); }
  static constexpr const char* kHomeMusic = "Music/BgMusic/musicHome.mp3";
};

TEST_F(SettingsPanelTest, TheGearOpensAndClosesTheColumnOverTheOverlay) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  eng::Node* music = node("Root_Node/music");
  ASSERT_NE(music, nullptr);
  // The button's right edge in world coordinates: an x below 0 puts the whole button left of the
  // screen, not just its origin.
  EXPECT_LT(music->convertToWorldSpace({music->getContentSize().width, 0}).x, 0.f) << "out of sight while closed";

  tap("Bottom_Node/bottom/setting");
  EXPECT_TRUE(home->isSettingOpen());
  EXPECT_TRUE(game().logs().contains("clickSetting1"));
  for (const char* name : {"music", "language", "info", "share"}) {
    eng::Node* button = node(std::string("Root_Node/") + name);
    EXPECT_GT(button->convertToWorldSpace({0, 0}).x, 0.f) << name;
    // The buttons sit at 12 and the overlay at 10, so the open column stays above the overlay that
    // covers the rest of the scene.
    EXPECT_EQ(button->getGlobalZOrder(), 12.f) << name;
  }
  eng::Node* overlay = node("Bottom_Node/bottom/helper");
  EXPECT_EQ(overlay->getGlobalZOrder(), 10.f);
  EXPECT_EQ(node("spNext")->getOpacity(), 0);
  EXPECT_TRUE(game().logs().contains("-------------1.0")) << "the click logs its volume as a number";

  // Waits out the 0.2 s in which the gear ignores taps; without this the second tap would not
  // close the column.
  game().advance(0.3f);
  tap("Bottom_Node/bottom/setting");
  EXPECT_FALSE(home->isSettingOpen());
  EXPECT_TRUE(game().logs().contains("clickSetting2"));
  EXPECT_LT(music->convertToWorldSpace({music->getContentSize().width, 0}).x, 0.f);
  EXPECT_EQ(node("spNext")->getOpacity(), 255);
}

// Two taps without a wait between them must count as one, and the swallowed tap must not fall
// through to the overlay, which would close the column as well.
TEST_F(SettingsPanelTest, ADoubleTapOnTheGearActsOnceAndTheOverlayCloses) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  tap("Bottom_Node/bottom/setting");
  tap("Bottom_Node/bottom/setting");  // within 0.2 s: the gear is deaf
  EXPECT_TRUE(home->isSettingOpen());
  EXPECT_FALSE(game().logs().contains("clickSetting2"));
  EXPECT_FALSE(game().logs().contains("click HELPER")) << "nor does the tap reach the overlay";

  game().advance(0.3f);
  game().tap({667, 600});  // on the overlay, above the carousel
  game().step();
  EXPECT_TRUE(game().logs().contains("click HELPER"));
  EXPECT_FALSE(home->isSettingOpen());
  tap("Bottom_Node/bottom/setting");
  EXPECT_TRUE(home->isSettingOpen()) << "the next press opens again";
}

// Follows the switch through sound, picture, shared audio state and stored setting, first to off,
// then over a restart, then back to on.
TEST_F(SettingsPanelTest, TheMusicSwitchStopsAndRestartsTheHomeMusicAndPersists) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(playsOf(kHomeMusic), 1);
  tapInColumn("music");
  EXPECT_TRUE(home->areSwitchesShown());
  game().advance(0.4f);  // the switches slide out
  tap("Root_Node/cbMusic");
  EXPECT_TRUE(audio().isPaused());
  EXPECT_TRUE(shows("Root_Node/cbMusic", "Home/Home/music2_2.png"));
  EXPECT_FALSE(AudioManager::bMusic);
  EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.f);

  // A new start with music off: no home music, the switch shows off.
  restartStore();
  // The default passed is the opposite of the expected value, so a key that was never written
  // fails the check. The same holds for the default false at the end.
  EXPECT_FALSE(settings().getBool("bMusic", true));
  // Drops the play from the first opening, so that the zero below speaks only of the second one.
  audio().clearCalls();
  home = openHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(playsOf(kHomeMusic), 0);
  EXPECT_TRUE(shows("Root_Node/cbMusic", "Home/Home/music2_2.png"));

  tapInColumn("music");
  game().advance(0.4f);
  tap("Root_Node/cbMusic");
  // The count was cleared before the second opening and was still 0 there, so this one play comes
  // from the switch itself.
  EXPECT_EQ(playsOf(kHomeMusic), 1);
  EXPECT_FALSE(audio().isPaused());
  EXPECT_TRUE(AudioManager::bMusic);
  EXPECT_FLOAT_EQ(AudioManager::volumeBgMusic, 0.7f);
  EXPECT_TRUE(shows("Root_Node/cbMusic", "Home/Home/music2_1.png"));
  restartStore();
  EXPECT_TRUE(settings().getBool("bMusic", false));
}

TEST_F(SettingsPanelTest, TheVoiceSwitchSilencesTheNamesAndPersists) {
  ASSERT_NE(openHome(), nullptr);
  tapInColumn("music");
  game().advance(0.4f);
  tap("Root_Node/cbSpeaker");
  EXPECT_TRUE(shows("Root_Node/cbSpeaker", "Home/Home/music1_2.png"));
  EXPECT_FLOAT_EQ(AudioManager::volume, 0.f);
  EXPECT_FALSE(AudioManager::bSpeaker);
  restartStore();
  EXPECT_FALSE(settings().getBool("bSpeaker", true));
  // Turning the voice off writes two keys, and both have to survive the reopened store.
  EXPECT_FALSE(settings().getBool("bSpeakerClicked", true));

  // The next puzzle says its name at no volume.
  AudioManager::strVehicleChoose = "Bus";
  // The vehicle's name and piece count are handed over in AudioManager's shared state, so they are
  // set before the scene is created.
  AudioManager::countMax = AudioManager::_listVehicleCount[2];
  audio().clearCalls();
  game().runScene(PuzzelMode::createScene());
  game().advance(1.0f);
  auto* puzzle = dynamic_cast<PuzzelMode*>(game().runningScene()->getChildren().front().get());
  ASSERT_NE(puzzle, nullptr);
  ASSERT_NE(puzzle->getNameLabel(), nullptr);
  ASSERT_TRUE(game().tapNode(puzzle->getNameLabel()));
  // The volume is checked only inside the loop, so without this flag the test would pass when the
  // name was not played at all. Silence here means a play at volume 0, not a missing play.
  bool spoke = false;
  for (const auto& call : audio().plays())
    if (call.file == "Music/Speaker/english/Bus.mp3") {
      spoke = true;
      EXPECT_FLOAT_EQ(call.volume, 0.f);
    }
  EXPECT_TRUE(spoke);
}

TEST_F(SettingsPanelTest, TheMusicButtonShowsAndHidesTheTwoSwitchesSideBySide) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  tapInColumn("music");
  game().advance(0.4f);
  eng::Node* music = node("Root_Node/music");
  eng::Node* speaker = node("Root_Node/cbSpeaker");
  eng::Node* musicSwitch = node("Root_Node/cbMusic");
  // From left to right the order is music button, voice switch, music switch. Each left edge must
  // lie strictly beyond the right edge before it, so they neither overlap nor touch.
  EXPECT_GT(speaker->getBoundingBox().getMinX(), music->getBoundingBox().getMaxX());
  EXPECT_GT(musicSwitch->getBoundingBox().getMinX(), speaker->getBoundingBox().getMaxX());
  EXPECT_FLOAT_EQ(speaker->getPositionY(), music->getPositionY());

  tap(music);
  EXPECT_FALSE(home->areSwitchesShown());
  // Hidden switches are parked at this fixed position rather than judged by visibility, so the
  // position is what tells that they are put away.
  EXPECT_EQ(speaker->getPosition(), eng::Vec2(-500, 0));
  EXPECT_EQ(musicSwitch->getPosition(), eng::Vec2(-500, 0));
}

TEST_F(SettingsPanelTest, LanguageAndInfoOpenTheirPopupAndCloseTheColumn) {
  struct Case {
    const char* button;
    const char* face;
  };
  // Each round opens a new home scene, so the second popup does not depend on how the first one
  // was closed.
  for (const Case& c : {Case{"language", "LANGUAGE"}, Case{"info", "INFO"}}) {
    ChooseScene* home = openHome();
    ASSERT_NE(home, nullptr);
    // Taken before the popup opens, as the reference for both checks: the carousel is 1000 lower
    // while the popup is up and back at this height after it closes.
    const float carouselY = home->getPageView()->getPositionY();
    LanguageChoose* opened = openPopup(c.button);
    ASSERT_NE(opened, nullptr) << c.button;
    EXPECT_EQ(AudioManager::popup, c.face);
    EXPECT_FALSE(home->isSettingOpen());
    EXPECT_FLOAT_EQ(home->getPageView()->getPositionY(), carouselY - 1000);
    EXPECT_LT(node("spNext")->getPositionY(), 0.f) << "the arrows wait below the screen";

    tap(opened->getCloseButton());
    game().advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
    // The closed state is the text "NULL", not an empty string or a null pointer.
    EXPECT_EQ(AudioManager::popup, "NULL");
    EXPECT_FLOAT_EQ(home->getPageView()->getPositionY(), carouselY);
  }
}

TEST_F(SettingsPanelTest, ShareOpensOnlyBehindTheGate) {
  ASSERT_NE(openHome(), nullptr);
  // The tap alone may only raise the gate. The share line must be absent before passGate() and
  // present after it, and the gate must then be gone.
  tapInColumn("share");
  EXPECT_FALSE(game().logs().contains("share \"Share via\""));
  ASSERT_NE(ParentalGate::current(), nullptr);
  ASSERT_TRUE(passGate());
  EXPECT_TRUE(game().logs().contains("share \"Share via\""));
  EXPECT_EQ(ParentalGate::current(), nullptr);
}

}  // namespace
