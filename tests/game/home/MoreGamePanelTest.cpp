// The more-games strip: with the game's own content (no list), with the
// sample deployment of the asset build, and with small lists of the tests.
#include "game/home/MoreGamePanel.h"

#include <fstream>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "game/support/HomeScreen.h"

namespace {

// Drives the more-games strip alone and inside the home scene, with no list, the sample list or
// one written by the test. Lists are found through search paths, so they must be in place before
// the scene or panel is created. The strip saves each app's data in the settings store under keys
// ending in the app's number, and the buttons carry the same number as their tag, which is how the
// tests match the two. Taps are checked through the addresses opened once the gate is passed.
class MoreGamePanelTest : public HomeScreenTest {
 protected:
  // The sample list and its icons, found before the asset root.
  void useSampleList() { eng::FileUtils::getInstance()->addSearchPath(std::string(TG_SAMPLE_ROOT) + "/moregames"); }
  // A list of the test's own with apps named by their keys; icons from the sample.
  void useList(const std::vector<int>& keys) {
    std::filesystem::create_directories(dataDir() / "list" / "Gearbloom");
    std::ofstream out(dataDir() / "list" / "Gearbloom" / "moreGame.plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Every value is derived from the key: key 1 gives app1, org.sample.a1 and the iOS id 91. Only
    // key 0 has the status NEW; the others have an empty one.
    for (int key : keys)
      out << "<key>" << key << "</key><dict><key>NAME</key><string>app" << key
          << "</string><key>URL</key><string>boat.png</string><key>LINK_ANDROID</key><string>org.sample.a" << key
          << "</string><key>LINK_IOS</key><string>9" << key << "</string><key>STATUS</key><string>"
          << (key == 0 ? "NEW" : "") << "</string></dict>\n";
    out << "</dict>\n</plist>\n";
    // Closed before the folder becomes a search path, so that a panel created next reads the
    // complete file.
    out.close();
    eng::FileUtils::getInstance()->addSearchPath((dataDir() / "list").string());
    useSampleList();
  }
  // Tags come in the order of the buttons and include the more button at the end, so three apps
  // give four tags.
  std::vector<int> shownTags(MoreGamePanel* panel) {
    std::vector<int> tags;
    for (eng::ui::RadioButton* button : panel->getButtons()) tags.push_back(button->getTag());
    return tags;
  }
};

TEST_F(MoreGamePanelTest, WithoutAListTheHomeShowsNoStrip) {
  ChooseScene* home = openHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getMoreGamePanel(), nullptr);
  EXPECT_EQ(node("moreGames"), nullptr);
  EXPECT_EQ(node("more"), nullptr);
  // A panel created directly is an empty object, not nullptr. It is the home scene that then
  // leaves it out.
  eng::RefPtr<MoreGamePanel> panel = MoreGamePanel::create();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isEmpty());
  EXPECT_EQ(panel->getChildrenCount(), 0u);
}

TEST_F(MoreGamePanelTest, TheSampleShowsFiveAppsInListOrderWithBeatingBadgesAndTheMoreButton) {
  useSampleList();
  std::set<std::vector<int>> choices;
  for (int visit = 0; visit < 6; ++visit) {
    // The pinned clock makes the choice repeatable from run to run, while adding the visit number
    // still gives each of the six visits a different seed.
    eng::pinRandomSeedClock(1766620800L + visit);  // visits at different times
    ChooseScene* home = openHome();
    ASSERT_NE(home, nullptr);
    MoreGamePanel* panel = home->getMoreGamePanel();
    ASSERT_NE(panel, nullptr);
    std::vector<int> tags = shownTags(panel);
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags.back(), MoreGamePanel::kMoreTag);
    // The more button is taken off so that order, duplicates and the choice itself are judged on
    // the five apps alone.
    tags.pop_back();
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).size(), 5u);
    choices.insert(tags);

    // The strip holds what it shows, the more button included.
    eng::ui::ListView* strip = panel->getListView();
    eng::ui::RadioButton* more = panel->getButtons().back();
    const eng::Rect moreBox = more->getBoundingBox();
    EXPECT_LE(moreBox.getMaxX(), strip->getInnerContainerSize().width + 0.5f);
    EXPECT_LE(moreBox.getMaxY(), strip->getContentSize().height + 0.5f);
    // Equal widths mean that there is nothing to scroll: all six buttons fit into the strip at
    // once.
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, strip->getContentSize().width);
    EXPECT_GE(panel->convertToWorldSpace({0, 0}).y, 40.f) << "out of the wrists' band";
  }
  EXPECT_GT(choices.size(), 1u) << "a different choice on most visits";
}

TEST_F(MoreGamePanelTest, BadgesSayNewOrHotAndBeat) {
  useSampleList();
  ASSERT_NE(openHome(), nullptr);
  MoreGamePanel* panel = dynamic_cast<ChooseScene*>(node("Root_Node")->getParent())->getMoreGamePanel();
  ASSERT_NE(panel, nullptr);
  eng::KeyValueStore& store = settings();
  struct Seen {
    eng::Node* badge;
    float smallest = 1.f, largest = 1.f;
  };
  std::vector<Seen> badges;
  for (eng::ui::RadioButton* button : panel->getButtons()) {
    if (button->getTag() == MoreGamePanel::kMoreTag) continue;
    // The status comes from the store, where the panel has put it, so the expectation follows
    // whichever five apps were chosen on this visit.
    const std::string status = store.getString("status" + std::to_string(button->getTag()), "");
    eng::Node* badge = button->getChildByName("badge");
    EXPECT_EQ(badge != nullptr, status == "NEW" || status == "HOT") << button->getTag();
    if (badge) badges.push_back({badge});
  }
  // The slowest badge (the fifth slot) beats every 5.3 s.
  for (int frame = 0; frame < 350; ++frame) {
    game().step();
    for (Seen& seen : badges) {
      seen.smallest = std::min(seen.smallest, seen.badge->getScale());
      seen.largest = std::max(seen.largest, seen.badge->getScale());
    }
  }
  for (const Seen& seen : badges) {
    EXPECT_LT(seen.smallest, 0.99f);
    EXPECT_GT(seen.largest, 1.01f);
  }
  // With no badge at all the loops above would have nothing to check and the test would pass.
  EXPECT_FALSE(badges.empty());
}

TEST_F(MoreGamePanelTest, IconsAndMoreOpenTheStoreOnlyBehindTheGateEveryTime) {
  useList({0, 1, 2});
  ASSERT_NE(openHome(), nullptr);
  MoreGamePanel* panel = dynamic_cast<ChooseScene*>(node("Root_Node")->getParent())->getMoreGamePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(shownTags(panel), (std::vector<int>{0, 1, 2, MoreGamePanel::kMoreTag}));

  for (int twice = 0; twice < 2; ++twice) {
    tap(panel->getButtons()[1]);
    // The tap alone opens nothing: in the second round the count is still 1 here and becomes 2
    // only after the gate.
    EXPECT_EQ(opened().size(), static_cast<size_t>(twice));
    ASSERT_TRUE(passGate());
    ASSERT_EQ(opened().size(), static_cast<size_t>(twice + 1));
    EXPECT_EQ(opened().back(), "https://play.google.com/store/apps/details?id=org.sample.a1");
    // The icon is a radio button, yet it must not stay selected: the second round taps the same
    // one and expects the store again.
    EXPECT_FALSE(panel->getButtons()[1]->isSelected());
  }
  EXPECT_TRUE(game().logs().contains("STT: 1"));
  EXPECT_TRUE(game().logs().contains("_LINK_ANDROID_ICON:org.sample.a1"));
  EXPECT_TRUE(game().logs().contains("_LINK_IOS_ICON:91"));

  tap(panel->getButtons().back());
  EXPECT_EQ(opened().size(), 2u);
  ASSERT_TRUE(passGate());
  ASSERT_EQ(opened().size(), 3u);
  EXPECT_EQ(opened().back(), "https://play.google.com/store/search?q=pub%3ATiny%20Garage");
}

TEST_F(MoreGamePanelTest, AKeyMissingInTheMiddleIsSkippedAndTheKeysAreStored) {
  useList({0, 1, 3});
  eng::RefPtr<MoreGamePanel> panel = MoreGamePanel::create();
  ASSERT_NE(panel, nullptr);
  // Keys are read up to the list's size - 1: "3" is never reached.
  EXPECT_EQ(shownTags(panel), (std::vector<int>{0, 1, MoreGamePanel::kMoreTag}));
  EXPECT_EQ(panel->getNames(), (std::vector<std::string>{"app0", "app1"}));
  // The reads below go through a new store, so they show what was saved and not what the old one
  // held in memory.
  eng::KeyValueStore::destroyInstance();  // written to disk at once
  EXPECT_EQ(settings().getString("icon1", ""), "Gearbloom/boat.png");
  EXPECT_EQ(settings().getString("idAND1", ""), "org.sample.a1");
  EXPECT_EQ(settings().getString("idIOS0", ""), "90");
  EXPECT_EQ(settings().getString("status0", ""), "NEW");
  EXPECT_FALSE(settings().hasKey("icon3"));
}

}  // namespace
