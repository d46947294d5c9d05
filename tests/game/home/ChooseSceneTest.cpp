// The home scene built from the real content of the asset root.
#include "game/home/ChooseScene.h"

#include <set>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "game/audio/AudioManager.h"
#include "game/support/GameFixture.h"
#include "harness/DrawCount.h"
#include "harness/LayoutCheck.h"

namespace {

// Starts the home scene inside the test game and checks what it built through node paths, the page
// view, log lines, recorded sounds and the settings store. A test for a returning player fills the
// store first and opens the scene afterwards, because the scene takes its page and sound switches
// from the store as it starts. The parameterised classes further down reuse the same helpers for
// screen sizes and stored levels. Time moves only when a test steps or advances the game, so two
// taps without a step between them fall into the same frame.
class ChooseSceneTest : public GameFixture {
 protected:
  // Runs the home scene with whatever the settings hold; nullptr when it was not built.
  ChooseScene* openHome() {
    game().runScene(ChooseScene::createScene());
    game().step();
    // The scene is found through the parent of Root_Node, not through the value createScene
    // returned. A start that built no Root_Node, or hung it under another type, thus gives
    // nullptr, and the ASSERT_NE in the callers ends the test before anything is dereferenced.
    eng::Node* root = game().find("Root_Node");
    return root ? dynamic_cast<ChooseScene*>(root->getParent()) : nullptr;
  }
  // Call it before openHome. SETTING_DEFAULT set to true marks the store as filled by an earlier
  // start, so the scene restores these values instead of writing its defaults. The level is stored
  // unchecked, which lets tests pass values such as 10 or -1.
  void storeReturningPlayer(int level, bool music = true) {
    settings().setBool("SETTING_DEFAULT", true);
    settings().setBool("bMusic", music);
    settings().setBool("bSpeaker", true);
    settings().setInt("LEVEL", level);
    settings().flush();
  }
  int playsOf(const std::string& file) {
    int count = 0;
    // The comparison adds 0 or 1 for each recorded call. It runs over the whole recording, not
    // from the last tap on, so a test that taps two buttons expects 2 at its end.
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }
};

TEST_F(ChooseSceneTest, BuildsFromTheContentWithEveryVehicleAlive) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  // Each fragment is looked for anywhere in the log, so a complaint about a single vehicle is
  // enough to fail. Nothing has been tapped yet: the check covers building the scene and its first
  // frame.
  for (const char* complaint : {"ChooseScene: no", "cannot build", "skeleton ", "not found", "no skin", "no animation"})
    EXPECT_FALSE(game().logs().contains(complaint)) << complaint;

  const auto& buttons = home->getVehicleButtons();
  // This has to stop the test on a mismatch, since the loop uses one index for both lists and
  // would otherwise read past the end of the shorter one.
  ASSERT_EQ(buttons.size(), AudioManager::_listVehicleName.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->getName(), AudioManager::_listVehicleName[i]);
    bool hasSkeleton = false;
    for (eng::Node* child : buttons[i]->getChildren())
      hasSkeleton |= dynamic_cast<eng::SkeletonAnimation*>(child) != nullptr;
    EXPECT_TRUE(hasSkeleton) << buttons[i]->getName();
  }

  // The landscape moves: the clouds drift and every wheel turns.
  eng::Node* clouds = game().find("Root_Node/CloudGroup1");
  ASSERT_NE(clouds, nullptr);
  // A copy, taken before time advances, because the node itself moves on during the next second.
  const eng::Vec2 cloudsAtStart = clouds->getPosition();
  game().advance(1.0f);
  EXPECT_NE(clouds->getPosition().x, cloudsAtStart.x);
  for (const char* wheel : {"mou_Behind/cc1/cc1", "mou_Behind/cc4/cc4", "mou_Front/cc2/cc2", "mou_Front/cc3/cc3"}) {
    eng::Node* inner = game().find(std::string("Root_Node/") + wheel);
    ASSERT_NE(inner, nullptr) << wheel;
    EXPECT_NE(inner->getRotation(), 0.f) << wheel;
  }
}

// Seventeen vehicles from two skeleton files: two sets of data, shared,
// and each vehicle still plays its own animation.
TEST_F(ChooseSceneTest, TheVehiclesShareTheDataOfTheirTwoFiles) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  std::set<const eng::SkeletonData*> data;
  std::set<std::string> playing;
  for (eng::ui::Button* button : home->getVehicleButtons())
    for (eng::Node* child : button->getChildren())
      if (auto* vehicle = dynamic_cast<eng::SkeletonAnimation*>(child)) {
        // The set holds addresses, so two equal but separately loaded copies would count as two.
        // Seventeen vehicles must therefore point to just two objects for the size to be 2.
        data.insert(&vehicle->getSkeleton().data());
        // A vehicle with nothing on track 0 adds no name. The set of names then stays smaller than
        // the list of vehicles and the last check fails, just as it would if two vehicles played a
        // clip of the same name.
        if (const eng::TrackEntry* track = vehicle->getState().getCurrent(0); track && track->clip)
          playing.insert(track->clip->name);
      }
  EXPECT_EQ(data.size(), 2u);
  EXPECT_EQ(playing.size(), AudioManager::_listVehicleName.size());
}

// The share button leads out of the game: shown as usual, hidden where
// nothing may leave the device.
TEST_F(ChooseSceneTest, ShareButtonIsHiddenWhereNothingLeavesTheDevice) {
  // Kept as a copy because the current settings are replaced in each round and have to be put back
  // for the tests that follow. The scene is opened anew after each change, so it is built under
  // the value being tested.
  const eng::DeploymentSettings usual = *eng::DeploymentSettings::current();
  for (bool nothingLeaves : {false, true}) {
    eng::DeploymentSettings settings = usual;
    settings.nothingLeavesTheDevice = nothingLeaves;
    eng::DeploymentSettings::setCurrent(settings);
    ASSERT_NE(openHome(), nullptr);
    eng::Node* share = game().find("Root_Node/share");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->isVisible(), !nothingLeaves);
  }
  eng::DeploymentSettings::setCurrent(usual);
}

TEST_F(ChooseSceneTest, TappingTheSunMakesItLaughThenTurnAgain) {
  ASSERT_NE(openHome(), nullptr);
  eng::Node* hills = game().find("Root_Node/mou_Behind");
  ASSERT_NE(hills, nullptr);
  eng::SkeletonAnimation* sun = nullptr;
  // The sun is recognised by its type, as a skeleton directly under the hills. Its button is found
  // in the same way among the sun's own children, so moving either one to another parent breaks
  // the lookup.
  for (eng::Node* child : hills->getChildren())
    if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(child)) sun = skeleton;
  ASSERT_NE(sun, nullptr);
  eng::ui::Button* hitArea = nullptr;
  for (eng::Node* child : sun->getChildren())
    if (auto* button = dynamic_cast<eng::ui::Button*>(child)) hitArea = button;
  ASSERT_NE(hitArea, nullptr);

  ASSERT_TRUE(game().tapNode(hitArea));
  const eng::TrackEntry* laugh = sun->getState().getCurrent(0);
  ASSERT_NE(laugh, nullptr);
  EXPECT_EQ(laugh->clip->name, "click");
  // At 0.8 speed, 5.5 s of game time are 4.4 s for the sun, which leaves a margin past the 4 s
  // mark. The track is then asked for again, because the entry read after the tap belongs to the
  // laugh.
  game().advance(5.5f);  // 4 s of the sun's own time, which runs at 0.8
  const eng::TrackEntry* turning = sun->getState().getCurrent(0);
  ASSERT_NE(turning, nullptr);
  EXPECT_EQ(turning->clip->name, "wheel");
  EXPECT_FALSE(game().logs().contains("no animation"));
}

struct ScreenSize {
  int width;
  int height;
};

class ChooseSceneScreenTest : public ChooseSceneTest, public ::testing::WithParamInterface<ScreenSize> {};

// The sky is stretched to the screen; on screens that are not 750 units high
// it must still cover the whole screen, not slide up or down.
TEST_P(ChooseSceneScreenTest, SkyCoversTheWholeScreen) {
  // The size is set before the scene is opened, so that the sky is laid out for this screen from
  // the start.
  useFrameSize(GetParam().width, GetParam().height);
  ASSERT_NE(openHome(), nullptr);
  // Covering it and keeping the picture's shape.
  EXPECT_EQ(harness::checkCoversScreen(game().find("Root_Node/Bg")), "");
}

// The sizes differ in shape as well as in height: about 1.78, 2.17 and 1.33 times as wide as high.
// A sky that fits only one shape fails on another.
INSTANTIATE_TEST_SUITE_P(Screens, ChooseSceneScreenTest,
                         ::testing::Values(ScreenSize{1334, 750}, ScreenSize{2340, 1080}, ScreenSize{2048, 1536}));

// The level is the number as stored, counted from 1; the page is the expected index, counted from
// 0. Level 6 therefore goes with page 5.
struct StoredLevel {
  int level;
  int page;
};

class ChooseSceneLevelTest : public ChooseSceneTest, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(ChooseSceneLevelTest, StoredLevelPicksThePageShownAtOnce) {
  storeReturningPlayer(GetParam().level);
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->getPageView(), nullptr);
  // The page the child sees, with no scrolling in between.
  eng::ui::PageView* pages = home->getPageView();
  // The container moves left by one view width per page, so page 5 puts it at minus five widths.
  // Reading it right after opening, with no time advanced, is what rules out a scroll.
  EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(),
                  -pages->getContentSize().width * static_cast<float>(GetParam().page));
  EXPECT_EQ(home->getCurrentPage(), GetParam().page);
  EXPECT_TRUE(game().logs().contains("XXX _CURR LEVEL PAGE " + std::to_string(GetParam().level)));
  // Only levels 1 to 9 have a page to select. For 0, 10 and -1 the level is still logged, but no
  // selection is, and the carousel stays on its first page.
  const bool selects = GetParam().level >= 1 && GetParam().level <= 9;
  EXPECT_EQ(game().logs().contains("XXX _Selected_PAGE" + std::to_string(GetParam().level)), selects);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChooseSceneLevelTest,
                         ::testing::Values(StoredLevel{0, 0}, StoredLevel{6, 5}, StoredLevel{9, 8},
                                           StoredLevel{10, 0}, StoredLevel{-1, 0}));

// A frame of the home scene hands the renderer nothing it would not show:
// the carousel's pages out of view and the settings column waiting off the
// screen cost no draw calls.
TEST_F(ChooseSceneTest, NothingIsDrawnOutOfView) {
  ASSERT_NE(openHome(), nullptr);
  game().advance(1.0f);
  const harness::DrawCount drawn = harness::countDraws();
  // Without a lower bound an empty frame would pass the next check, as it has no unseen commands
  // either.
  EXPECT_GT(drawn.commands, 10u);
  EXPECT_EQ(drawn.unseen, 0u) << "of " << drawn.commands << " draw commands";
  EXPECT_GT(drawn.leftOut, 0u) << "the parked column is left out";
}

TEST_F(ChooseSceneTest, NinePagesOfTwoWithTheTrainAloneOnTheSixth) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  eng::ui::PageView* pages = home->getPageView();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->getPageCount(), 9u);
  for (size_t i = 0; i < AudioManager::_listVehicleName.size(); ++i) {
    const std::string& name = AudioManager::_listVehicleName[i];
    eng::Node* button = game().find(name);
    ASSERT_NE(button, nullptr) << name;
    // vehiclePage counts from 1 while getPage counts from 0, hence the subtraction.
    EXPECT_EQ(button->getParent(), pages->getPage(static_cast<size_t>(AudioManager::vehiclePage(static_cast<int>(i)) - 1)))
        << name;
  }
  // Nine pages of two would hold 18 vehicles, but there are 17: eight full pages and one with a
  // single vehicle, at index 5.
  EXPECT_EQ(pages->getPage(5)->getChildrenCount(), 1u);
}

TEST_F(ChooseSceneTest, NextOnTheLastPageJumpsToTheFirstAndBackOnTheFirstToTheLast) {
  // Level 9 opens the carousel on its last page, index 8, so the very first tap on the next arrow
  // has to wrap around.
  storeReturningPlayer(9);
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(game().tapNode("spNext"));
  EXPECT_EQ(home->getCurrentPage(), 0);
  EXPECT_EQ(home->getPageView()->getCurrentPageIndex(), 0);  // at once, no scrolling
  EXPECT_TRUE(game().logs().contains("NEXT"));

  game().advance(0.7f);
  ASSERT_TRUE(game().tapNode("spBack"));
  EXPECT_EQ(home->getCurrentPage(), 8);
  EXPECT_EQ(home->getPageView()->getCurrentPageIndex(), 8);
  EXPECT_TRUE(game().logs().contains("BACK"));
  EXPECT_EQ(playsOf("Music/click.mp3"), 2);
}

TEST_F(ChooseSceneTest, TappingAVehicleChoosesItAndStoresItsPage) {
  // Level 2 brings up the page with index 1, which holds both Car and Bus. Without it the scene
  // would open on the first page and the vehicle would not be in view for the tap.
  storeReturningPlayer(2);
  ASSERT_NE(openHome(), nullptr);
  game().advance(0.5f);
  ASSERT_TRUE(game().tapNode("Car"));
  EXPECT_EQ(AudioManager::strVehicleChoose, "Car");
  EXPECT_EQ(AudioManager::countMax, 10);
  EXPECT_EQ(settings().getInt("LEVEL", 0), 2);
  EXPECT_EQ(playsOf("Music/click.mp3"), 1);
  EXPECT_TRUE(game().logs().contains("strVehicleChoose: Car"));
  EXPECT_TRUE(game().logs().contains("PuzzelCount: 10"));
}

TEST_F(ChooseSceneTest, OfTwoQuickTapsOnTwoVehiclesTheFirstWins) {
  storeReturningPlayer(2);
  ASSERT_NE(openHome(), nullptr);
  game().advance(0.5f);
  // Both nodes are looked up before the first tap, so the second tap does not depend on a search
  // made after a vehicle has been chosen.
  eng::Node* bus = game().find("Bus");
  eng::Node* car = game().find("Car");
  ASSERT_TRUE(game().tapNode(bus));
  // The second finger lands before the next frame, while the home scene still takes touches.
  ASSERT_TRUE(game().tapNode(car));
  EXPECT_EQ(AudioManager::strVehicleChoose, "Bus");
  EXPECT_EQ(AudioManager::countMax, 12);
  // One click sound for two taps shows that the second is dropped altogether, not merely that it
  // fails to change the chosen vehicle.
  EXPECT_EQ(playsOf("Music/click.mp3"), 1);
}

TEST_F(ChooseSceneTest, FirstStartWritesTheDefaultsAndPlaysTheHomeMusic) {
  ASSERT_NE(openHome(), nullptr);
  EXPECT_TRUE(settings().getBool("SETTING_DEFAULT", false));
  EXPECT_EQ(settings().getInt("LEVEL", -1), 0);
  bool looped = false;
  // File, loop and volume must match in one and the same call; a looped track and another one at
  // 0.7 do not add up to a pass.
  for (const auto& call : audio().plays())
    looped |= call.file == "Music/BgMusic/musicHome.mp3" && call.loop && call.volume == 0.7f;
  EXPECT_TRUE(looped);
  ASSERT_NE(game().find<eng::Sprite>("Root_Node/cbMusic"), nullptr);
}

TEST_F(ChooseSceneTest, MusicSwitchedOffLastTimeStartsNoHomeMusic) {
  storeReturningPlayer(0, /*music=*/false);
  ASSERT_NE(openHome(), nullptr);
  EXPECT_EQ(playsOf("Music/BgMusic/musicHome.mp3"), 0);
  EXPECT_FALSE(AudioManager::bMusic);
}

}  // namespace
