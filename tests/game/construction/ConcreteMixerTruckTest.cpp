#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scenefile/SceneDocument.h"
#include "game/audio/AudioManager.h"
#include "game/games/construction/ConcreteMixerTruck.h"
#include "game/puzzle/ScriptedChild.h"
#include "game/support/GameFixture.h"
#include "harness/ExpectLayout.h"
#include "harness/LayoutCheck.h"

namespace {

constexpr const char* kRight = "Music/Right.mp3";
constexpr const char* kFail = "Music/Fail.mp3";

class ConcreteMixerTruckTest : public GameFixture {
 protected:
  void openGame() {
    game().runScene(ConcreteMixerTruck::createScene());
    game().step();
    ASSERT_NE(mixer(), nullptr);
  }

  ConcreteMixerTruck* mixer() {
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<ConcreteMixerTruck*>(child.get())) return layer;
    return nullptr;
  }

  // Steps until the truck waits for an ingredient (at most `seconds`).
  bool waitForIngredient(float seconds = 30.f) {
    for (float t = 0; t < seconds && !(mixer() && mixer()->isWaitingForIngredient()); t += game().frameTime())
      game().step();
    return mixer() && mixer()->isWaitingForIngredient();
  }
  bool waitForStep(int step, float seconds = 40.f) {
    for (float t = 0; t < seconds && !(mixer() && mixer()->step() == step); t += game().frameTime()) game().step();
    return mixer() && mixer()->step() == step;
  }

  eng::ui::Button* button(int page, const std::string& color) { return mixer()->buttonOnPage(page, color); }
  void dropOnDrum(eng::ui::Button* ingredient) {
    ASSERT_NE(ingredient, nullptr);
    game().dragNode(ingredient, harness::Harness::centreOf(mixer()->drum()));
  }
  // Drops the wanted ingredient and waits until the next one is wanted.
  void playStep() {
    ASSERT_TRUE(waitForIngredient());
    const int step = mixer()->step();
    dropOnDrum(button(mixer()->shownPage(), mixer()->wantedColor()));
    ASSERT_TRUE(waitForStep(step + 1));
  }

  int playsOf(const std::string& file) {
    int count = 0;
    for (const auto& call : audio().plays()) count += call.file == file;
    return count;
  }
  // The hint hands pointing at a node.
  static size_t handsOn(const eng::Node* node) { return node->getChildren().size(); }
  eng::Vec2 parkedTool() const {
    return {0.f, -eng::Director::getInstance()->getVisibleSize().height};
  }
};

bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
  return next == fragments.size();
}

// The main path, watched frame by frame: no bar ever passes the level of the
// step that fills it, and a building reaches 100 only at its last step.
TEST_F(ConcreteMixerTruckTest, TheScriptedChildBuildsAllThreeBuildingsAndReachesTheEndLayer) {
  openGame();
  ScriptedChild child;
  child.start();
  for (float t = 0; t < 150.f && !game().logs().contains(">>>>>>>>  VEHICLE"); t += game().frameTime()) {
    game().step();
    ConcreteMixerTruck* layer = mixer();
    if (!layer) continue;  // the end layer has opened the next puzzle
    const int step = layer->step();
    if (step < 0 || step >= ConcreteMixerTruck::kStepCount) continue;
    const float level = layer->bar(ConcreteMixerTruck::buildingOfStep(step))->getPercent();
    ASSERT_LE(level, ConcreteMixerTruck::kListPercent[static_cast<size_t>(step)]) << "step " << step;
  }
  const auto lines = game().logs().lines();
  EXPECT_EQ(game().logs().count("_listBtnFruit: "), 12);
  EXPECT_EQ(game().logs().count("CHAM CANCELED"), ConcreteMixerTruck::kStepCount);
  EXPECT_FALSE(game().logs().contains("CURRENT PAGE INDEX"));
  EXPECT_TRUE(inOrder(lines, {"_listBtnFruit: ", "_______________TURN -1", "_______________TURN 0", "Yellow",
                              "_______________TURN 3", "_______________TURN 8", "Blue", "_______________TURN 11",
                              ">>>>>>>>  VEHICLE: AirPlane"}));
}

TEST_F(ConcreteMixerTruckTest, EachBuildingFillsToItsLevelsAndCheersWhenDone) {
  openGame();
  for (int step = 0; step < 3; ++step) {
    playStep();
    EXPECT_FLOAT_EQ(mixer()->bar(0)->getPercent(), ConcreteMixerTruck::kListPercent[static_cast<size_t>(step)]);
  }
  EXPECT_EQ(playsOf("Music/yeah3.mp3"), 1);
  EXPECT_EQ(mixer()->bar(1)->getPercent(), 0.f);
  ASSERT_TRUE(waitForIngredient());
  EXPECT_EQ(mixer()->shownPage(), 1);
  EXPECT_EQ(std::string(mixer()->wantedColor()), "Red");
}

// Every colour a building asks for is on the page the table shows there, so
// a child never has to turn a page (the table does not swipe).
TEST_F(ConcreteMixerTruckTest, EveryWantedColourIsOnItsBuildingsPage) {
  openGame();
  for (int step = 0; step < ConcreteMixerTruck::kStepCount; ++step)
    EXPECT_NE(button(ConcreteMixerTruck::buildingOfStep(step), ConcreteMixerTruck::kListColor[static_cast<size_t>(step)]),
              nullptr)
        << "step " << step;
}

// On the first building the table has never been given a page and reports
// -1: the hint still points at the right button of the page it shows.
TEST_F(ConcreteMixerTruckTest, AWrongColourOnTheFirstBuildingPointsAtTheRightButton) {
  openGame();
  ASSERT_TRUE(waitForIngredient());
  ASSERT_EQ(mixer()->table()->getCurrentPageIndex(), -1);
  eng::ui::Button* yellow = button(0, "Yellow");
  const size_t before = handsOn(yellow);
  dropOnDrum(button(0, "Blue"));
  EXPECT_EQ(playsOf(kFail), 1);
  EXPECT_TRUE(game().logs().contains("CURRENT PAGE INDEX -1"));
  EXPECT_EQ(handsOn(yellow), before + 1);
  EXPECT_EQ(mixer()->step(), 0);
  EXPECT_FALSE(mixer()->isMixing());
  EXPECT_EQ(mixer()->tool()->getPosition(), parkedTool());
  // The right one still counts.
  dropOnDrum(yellow);
  EXPECT_TRUE(mixer()->isMixing());
}

// While the drum turns and the bar fills, no drop does anything: neither a
// right colour (which used to be refused with its sound half played) nor a
// wrong one.
TEST_F(ConcreteMixerTruckTest, EveryDropWhileMixingIsIgnored) {
  openGame();
  ASSERT_TRUE(waitForIngredient());
  dropOnDrum(button(0, "Yellow"));
  ASSERT_TRUE(mixer()->isMixing());
  const int rights = playsOf(kRight), fails = playsOf(kFail);
  for (const char* color : {"Yellow", "Orange", "Blue"}) {
    dropOnDrum(button(0, color));
    EXPECT_EQ(mixer()->tool()->getPosition(), parkedTool()) << color;
  }
  game().advance(ConcreteMixerTruck::kMixSeconds + 0.5f);  // the drum has stopped, the bar fills
  ASSERT_TRUE(mixer()->isMixing());
  dropOnDrum(button(0, "Orange"));
  dropOnDrum(button(0, "Red"));
  EXPECT_EQ(playsOf(kFail), fails);
  EXPECT_EQ(playsOf(kRight), rights + 1);  // only the step's own, when the drum stopped
  ASSERT_TRUE(waitForStep(1));
  EXPECT_FLOAT_EQ(mixer()->bar(0)->getPercent(), 28.f);
  ASSERT_TRUE(waitForIngredient());
  EXPECT_EQ(std::string(mixer()->wantedColor()), "Orange");
  EXPECT_FLOAT_EQ(mixer()->bar(0)->getPercent(), 28.f);
}

// An ingredient dropped on the drum before the truck stands at its building
// (arriving, or driving on to the next) used to be left lying where the
// finger let go, and during a drive counted for the next building.
TEST_F(ConcreteMixerTruckTest, ADropBeforeTheTruckHasArrivedGoesBackAndCountsNothing) {
  openGame();
  ASSERT_EQ(mixer()->step(), -1);
  game().advance(2.f);  // the truck is still on its way
  dropOnDrum(button(0, "Yellow"));
  EXPECT_EQ(mixer()->tool()->getPosition(), parkedTool());
  EXPECT_FALSE(mixer()->isMixing());
  EXPECT_EQ(playsOf(kRight), 0);

  for (int step = 0; step < 3; ++step) playStep();
  ASSERT_TRUE(waitForStep(3));
  game().advance(1.f);  // driving on to the lighthouse, the table up
  ASSERT_FALSE(mixer()->isWaitingForIngredient());
  const int rights = playsOf(kRight);
  dropOnDrum(button(0, "Red"));
  EXPECT_EQ(mixer()->tool()->getPosition(), parkedTool());
  EXPECT_FALSE(mixer()->isMixing());
  EXPECT_EQ(playsOf(kRight), rights);
  EXPECT_EQ(mixer()->bar(1)->getPercent(), 0.f);
  ASSERT_TRUE(waitForIngredient());
  EXPECT_EQ(mixer()->step(), 3);
}

// The engine loops while the truck drives and the churn while the drum
// turns, one at a time, each stopped when its motion ends; the drum shows
// its turning frames only while it turns.
TEST_F(ConcreteMixerTruckTest, TheDriveAndDrumLoopsPlayOneAtATimeAndStop) {
  constexpr const char* kDrive = "Music/ConcreteMixerTruck/ConcreteMixerTruckLoop.mp3";
  constexpr const char* kDrum = "Music/ConcreteMixerTruck/actionTruck.mp3";
  const auto loopsOf = [this](const char* file) {
    std::vector<int> ids;
    for (const auto& call : audio().plays())
      if (call.file == file && call.loop) ids.push_back(call.audioId);
    return ids;
  };
  openGame();
  ASSERT_EQ(loopsOf(kDrive).size(), 1u);
  EXPECT_TRUE(audio().isPlaying(loopsOf(kDrive)[0]));
  ASSERT_TRUE(waitForIngredient());
  EXPECT_FALSE(audio().isPlaying(loopsOf(kDrive)[0]));

  eng::Sprite* drum = dynamic_cast<eng::Sprite*>(mixer()->drum());
  const eng::Texture* resting = drum->getTexture();
  dropOnDrum(button(0, "Yellow"));
  ASSERT_EQ(loopsOf(kDrum).size(), 1u);
  EXPECT_TRUE(audio().isPlaying(loopsOf(kDrum)[0]));
  std::set<const eng::Texture*> shown;
  for (float t = 0; t < 1.f; t += game().frameTime()) {
    game().step();
    shown.insert(drum->getTexture());
  }
  EXPECT_EQ(shown.size(), 3u);
  game().advance(ConcreteMixerTruck::kMixSeconds);
  EXPECT_FALSE(audio().isPlaying(loopsOf(kDrum)[0]));
  EXPECT_EQ(drum->getTexture(), resting);
  EXPECT_EQ(loopsOf(kDrum).size(), 1u);
}

// With the voice switch off the game's own effects and loops are silent.
TEST_F(ConcreteMixerTruckTest, TheSpeakerSwitchSilencesTheGamesSounds) {
  AudioManager::bSpeaker = false;
  openGame();
  ASSERT_TRUE(waitForIngredient());
  dropOnDrum(button(0, "Blue"));
  dropOnDrum(button(0, "Yellow"));
  int checked = 0;
  for (const auto& call : audio().plays())
    if (call.file.rfind("Music/BgMusic/", 0) != 0) {
      EXPECT_EQ(call.volume, 0.f) << call.file;
      ++checked;
    }
  EXPECT_GE(checked, 4);  // the engine, the fail, the right, the drum
}

TEST_F(ConcreteMixerTruckTest, ReleasingAnIngredientOverItsButtonOnlyParksIt) {
  openGame();
  ASSERT_TRUE(waitForIngredient());
  eng::ui::Button* yellow = button(0, "Yellow");
  const eng::Vec2 at = harness::Harness::centreOf(yellow);
  game().drag({at, at + eng::Vec2{10, 5}, at});
  EXPECT_EQ(mixer()->tool()->getPosition(), parkedTool());
  EXPECT_EQ(yellow->getOpacity(), 255);
  EXPECT_FALSE(mixer()->isMixing());
  EXPECT_EQ(mixer()->step(), 0);
}

// The home button leaves at once, whether the truck is driving, the drum
// turning or the end layer on its way; what the game had scheduled does
// not bring it back.
TEST_F(ConcreteMixerTruckTest, TheHomeButtonLeavesFromEveryMoment) {
  for (int leaveAt : {-1, 0, 3, ConcreteMixerTruck::kStepCount}) {
    SCOPED_TRACE(leaveAt);
    openGame();
    if (leaveAt >= 0) {
      while (mixer()->step() < leaveAt) {
        if (mixer()->isWaitingForIngredient()) dropOnDrum(button(mixer()->shownPage(), mixer()->wantedColor()));
        game().step();
      }
      if (leaveAt == 0) dropOnDrum(button(0, "Yellow"));  // the drum turns
    }
    ASSERT_TRUE(game().tapNode("buttonHome"));
    ASSERT_TRUE(game().finishTransition());
    game().advance(12.f);
    EXPECT_EQ(mixer(), nullptr);
    EXPECT_FALSE(game().logs().contains(">>>>>>>>  VEHICLE"));
    game().logs().clear();
  }
}

TEST_F(ConcreteMixerTruckTest, ADocumentWithoutItsNodesIsLoggedAndNoSceneIsMade) {
  const std::filesystem::path dir = dataDir() / "content";
  std::filesystem::create_directories(dir / "res/GameSmallScene");
  std::ofstream(dir / "res/GameSmallScene/ConcreteMixerTruck.csb")
      << R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node"}})";
  eng::FileUtils::getInstance()->addSearchPath(dir.string());
  EXPECT_EQ(ConcreteMixerTruck::createScene(), nullptr);
  EXPECT_TRUE(game().logs().contains("has no node Root_Node/tableChoose"));
}

// Every state of the game on a tall phone, two wide phones and a tablet.
class ConcreteMixerTruckLayoutTest : public ConcreteMixerTruckTest,
                                     public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }
  std::vector<std::string> pageButtons(int page) {
    std::vector<std::string> names{"buttonHome"};
    for (const auto& child : mixer()->table()->getPage(static_cast<size_t>(page))->getChildren())
      names.push_back(child->getName());
    return names;
  }
};

TEST_P(ConcreteMixerTruckLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  openGame();
  EXPECT_EQ(harness::checkCoversScreen(game().find("Root_Node/Bg")), "");
  expectLayout("arriving", {"buttonHome"});
  for (int building = 0; building < 3; ++building) {
    ASSERT_TRUE(waitForIngredient());
    expectLayout("at building " + std::to_string(building), pageButtons(building));
    const int last = building == 0 ? 2 : building == 1 ? 7 : 10;
    while (mixer()->step() < last) {
      playStep();
      if (mixer()->step() < last) expectLayout("between steps", pageButtons(building));
    }
    ASSERT_TRUE(waitForIngredient());
    dropOnDrum(button(mixer()->shownPage(), mixer()->wantedColor()));
    expectLayout("mixing", {"buttonHome"});
    ASSERT_TRUE(waitForStep(last + 1));
    game().advance(1.f);
    expectLayout("driving on", {"buttonHome"});
  }
  game().advance(6.f);
  expectLayout("end layer", {"btnNext", "btnPlayAgain", "buttonHome"});
}

INSTANTIATE_TEST_SUITE_P(Screens, ConcreteMixerTruckLayoutTest,
                         ::testing::Values(std::make_pair(1334, 616), std::make_pair(2340, 1080),
                                           std::make_pair(2520, 1080), std::make_pair(2048, 1536)));

}  // namespace
