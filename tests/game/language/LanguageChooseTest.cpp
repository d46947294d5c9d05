// The language picker and the info page, opened from the real home scene.
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/BMFont.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ListView.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"
#include "game/puzzle/PuzzelMode.h"
#include "game/support/HomeScreen.h"

namespace {

// Centre in world coordinates, so that nodes with different parents can be compared.
eng::Vec2 worldCentre(const eng::Node* node) { return harness::Harness::centreOf(node); }

// Sends the node's own rectangle, from (0, 0) to its content size, through its world transform, so
// the position and scale of its parents count too.
eng::Rect worldRect(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(eng::Rect(0, 0, size.width, size.height));
}

// Edges may stick out by up to half a unit, which absorbs rounding: with an outer left edge at
// 100, an inner one at 99.5 passes and one at 99.4 fails.
bool within(const eng::Rect& outer, const eng::Rect& inner) {
  return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
         inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

// Opens the picker by way of the home scene's settings column, so the popup is built with the
// language that the stored settings and the device give at that moment.
class LanguageChooseTest : public HomeScreenTest {
 protected:
  // Gives null when the home scene does not open, so callers assert on the result before using it.
  LanguageChoose* openPicker() {
    if (!openHome()) return nullptr;
    return openPopup("language");
  }
  // The list scrolled so that flag `index` is in view, then tapped.
  void tapFlag(LanguageChoose* picker, int index) {
    // Both anchors are the middle, so the flag's centre is brought to the list's centre. One frame
    // then runs before the tap; a flag outside the visible part could not be hit.
    picker->getListView()->jumpToItem(static_cast<size_t>(index), {0.5f, 0.5f}, {0.5f, 0.5f});
    game().step();
    tap(picker->getRadioButtons()[static_cast<size_t>(index)]);
  }
};

// A button's tag, name and place in the list all follow its index in kFlags. Other tests pick
// flags by that index, so a new order in the table changes what they tap.
TEST_F(LanguageChooseTest, FifteenFlagsInTheTableOrder) {
  LanguageChoose* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  const auto& buttons = picker->getRadioButtons();
  ASSERT_EQ(buttons.size(), LanguageChoose::kFlags.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i));
    EXPECT_EQ(buttons[i]->getName(), LanguageChoose::kFlags[i].code);
    EXPECT_EQ(picker->getListView()->getItem(i), buttons[i]);
  }
  EXPECT_FALSE(game().logs().contains("not found"));
}

// One start of the game: the stored code, the device language and the index in kFlags that should
// be lit.
struct StoredLanguage {
  const char* stored;  // "" stores nothing
  const char* device;
  int highlighted;     // -1: none
};

class LanguageHighlightTest : public LanguageChooseTest, public ::testing::WithParamInterface<StoredLanguage> {};

TEST_P(LanguageHighlightTest, TheCurrentLanguageIsHighlightedOnItsFlag) {
  // Tests the first character, which is the terminator for "", so an empty entry leaves the key
  // unwritten and the device language decides.
  if (*GetParam().stored) settings().setString("LANGUAGE", GetParam().stored);
  eng::Device::setLanguageOverride(GetParam().device);
  LanguageChoose* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  const int index = GetParam().highlighted;
  EXPECT_EQ(picker->getSelectedIndex(), index);
  // A language without a flag selects nothing: the index is -1, the highlight hangs on no parent,
  // and the list has not moved even after the time the slow scroll takes elsewhere.
  if (index < 0) {
    EXPECT_EQ(picker->getHighlight()->getParent(), nullptr);
    game().advance(4.5f);
    EXPECT_FLOAT_EQ(picker->getListView()->getInnerContainerPosition().y,
                    picker->getListView()->getMinInnerPosition().y)
        << "the list stays at its top";
    return;
  }
  eng::ui::RadioButton* flag = picker->getRadioButtons()[static_cast<size_t>(index)];
  EXPECT_TRUE(flag->isSelected());
  ASSERT_EQ(picker->getHighlight()->getParent(), flag);
  // The highlight is a child of the flag and has its own local coordinates, so the two centres are
  // compared in world space.
  const eng::Vec2 onFlag = worldCentre(flag), onHighlight = worldCentre(picker->getHighlight());
  EXPECT_NEAR(onHighlight.x, onFlag.x, 0.5f);
  EXPECT_NEAR(onHighlight.y, onFlag.y, 0.5f);
  const std::string logo = std::string("Language/LogoCountry/") + LanguageChoose::kFlags[static_cast<size_t>(index)].code + ".png";
  EXPECT_EQ(picker->getLogo()->getTexture(), eng::TextureCache::getInstance()->getTextureForKey(logo));

  // After the slow scroll the flag sits in the middle of the list, as far as the ends allow.
  game().advance(4.5f);
  // Only being in view is required: a flag near either end, such as index 0 or 14, cannot reach
  // the middle because the list stops at its end.
  const eng::Rect list = worldRect(picker->getListView());
  EXPECT_TRUE(within(list, worldRect(flag))) << "the current flag is in view";
}

// A stored code wins over the device: "cn" on an "en" device lights 11. Several codes can share a
// flag, as "cn", "zh" and "tw" all give 11, while "pl" has none and gives -1.
INSTANTIATE_TEST_SUITE_P(Codes, LanguageHighlightTest,
                         ::testing::Values(StoredLanguage{"cn", "en", 11}, StoredLanguage{"", "ja", 9},
                                           StoredLanguage{"", "zh", 11}, StoredLanguage{"tw", "en", 11},
                                           StoredLanguage{"", "in", 13}, StoredLanguage{"th", "en", 14},
                                           StoredLanguage{"", "en", 0}, StoredLanguage{"", "pl", -1}));

// The first checks run right after the tap, without advancing time, so the switch must not wait
// for the popup to finish closing. Only the popup's removal is given half a second.
TEST_F(LanguageChooseTest, APickSwitchesTextsFontAndVoiceAtOnceAndIsStored) {
  LanguageChoose* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  tapFlag(picker, 7);  // Russian
  EXPECT_EQ(LanguageManager::fontName, "font_ru");
  EXPECT_EQ(AudioManager::floderSound, "Music/Speaker/russian");
  EXPECT_EQ(LanguageManager::getInstance()->getStringForKey("Bus"), "Автобус");
  EXPECT_EQ(AudioManager::popup, "NULL");
  game().advance(0.5f);
  EXPECT_EQ(popup(), nullptr);
  // Drops the open store, so the code read next comes from what was saved and not from memory.
  eng::KeyValueStore::destroyInstance();
  EXPECT_EQ(settings().getString("LANGUAGE", ""), "ru");

  // The next puzzle writes and says its name in Russian.
  AudioManager::strVehicleChoose = "Bus";
  AudioManager::countMax = AudioManager::_listVehicleCount[2];
  game().runScene(PuzzelMode::createScene());
  game().advance(1.0f);
  auto* puzzle = dynamic_cast<PuzzelMode*>(game().runningScene()->getChildren().front().get());
  ASSERT_NE(puzzle, nullptr);
  ASSERT_NE(puzzle->getNameLabel(), nullptr);
  EXPECT_EQ(puzzle->getNameLabel()->getString(), "Автобус");
  EXPECT_EQ(puzzle->getNameLabel()->getFont(), eng::BMFont::load("fonts/FontName/font_ru.fnt"));
  audio().clearCalls();
  ASSERT_TRUE(game().tapNode(puzzle->getNameLabel()));
  bool spoke = false;
  // Other sounds may be played too, so a single match anywhere in the list is enough.
  for (const auto& call : audio().plays()) spoke |= call.file == "Music/Speaker/russian/Bus.mp3";
  EXPECT_TRUE(spoke);
}

// A tap on the board is taken by the board and must not reach the backdrop behind it, whose taps
// close the popup.
TEST_F(LanguageChooseTest, TheBoardKeepsItsTapsAndTheBackdropCloses) {
  LanguageChoose* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  eng::Sprite* board = picker->getBoard();
  // Near the board's bottom-left corner, beside the list.
  game().tap(board->convertToWorldSpace({80, 120}));
  game().step();
  EXPECT_TRUE(game().logs().contains("CLICK POPUP"));
  EXPECT_FALSE(picker->isClosing());

  game().tap({30, 300});  // the backdrop beside the board
  game().step();
  EXPECT_TRUE(picker->isClosing());
  // A second tap while the board leaves is taken but closes nothing twice.
  game().tap({30, 300});
  // Both backdrop taps are logged, which shows that the second one was still caught instead of
  // passing to the scene below while the board moves out.
  EXPECT_EQ(game().logs().count("CLICK XXXXX"), 2);
  game().advance(0.5f);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(AudioManager::popup, "NULL");
}

// --- the info page

class InfoPageTest : public LanguageChooseTest {
 protected:
  // Same null rule as openPicker(). The info page is the same LanguageChoose class, opened by
  // another button.
  LanguageChoose* openInfo() {
    if (!openHome()) return nullptr;
    return openPopup("info");
  }
};

struct InfoLink {
  int tag;          // a row, or 0 for the first share button, -1 for the second
  const char* url;  // what opens after the gate; "" for a share
};

class InfoLinkTest : public InfoPageTest, public ::testing::WithParamInterface<InfoLink> {};

TEST_P(InfoLinkTest, EveryLinkOpensWhatItNamesOnlyBehindTheGate) {
  // Stored before the home scene opens, because the Android row and its share button are available
  // only while the game counts as valid.
  settings().setBool("GMIsValid", true);
  LanguageChoose* info = openInfo();
  ASSERT_NE(info, nullptr);
  const int tag = GetParam().tag;
  // Positive tags name a row. The other two pick a share button: 0 gives index 0, and -1 gives
  // index 1.
  eng::Node* target = tag > 0 ? info->getInfoRow(tag)
                              : info->getShareButtons()[tag == 0 ? 0u : 1u];
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->isVisible());
  tap(target);
  // Both ways out are checked before the gate is passed, so a link that opens at once fails here
  // even if the gate appears as well.
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(game().logs().contains("share \"Share via\""));
  ASSERT_NE(ParentalGate::current(), nullptr) << "the gate comes first";
  ASSERT_TRUE(passGate());
  if (*GetParam().url) {
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], GetParam().url);
  } else {
    // A share must open no address; it shows only in the log.
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(game().logs().contains("share \"Share via\""));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, InfoLinkTest,
    ::testing::Values(InfoLink{LanguageChoose::kCompanyTag, "https://www.facebook.com/tinygaragegame"},
                      InfoLink{LanguageChoose::kFanpageTag, "https://www.facebook.com/tinygaragegame"},
                      InfoLink{LanguageChoose::kIosTag, "https://apps.apple.com/app/id0000000000"},
                      InfoLink{LanguageChoose::kAndroidTag,
                               "https://play.google.com/store/apps/details?id=org.tinygarage.game"},
                      InfoLink{0, ""}, InfoLink{-1, ""}));

// Measures the laid-out texts, so a longer text or a wider font that spills over its row or the
// board fails here.
TEST_F(InfoPageTest, TheTextsFitTheirRowsAndTheRowsTheBoard) {
  settings().setBool("GMIsValid", true);
  LanguageChoose* info = openInfo();
  ASSERT_NE(info, nullptr);
  const eng::Rect board = worldRect(info->getBoard());
  for (int tag : {1, 2, 3, 4}) {
    eng::Node* row = info->getInfoRow(tag);
    ASSERT_NE(row, nullptr);
    const eng::Rect rowRect = worldRect(row);
    EXPECT_TRUE(within(board, rowRect)) << tag;
    for (const char* part : {"title", "text"}) {
      auto* label = dynamic_cast<eng::Label*>(row->getChildByName(part));
      ASSERT_NE(label, nullptr);
      // "KO CO" is what the language manager returns for a key it does not have, so a missing text
      // would otherwise pass as one that fits.
      EXPECT_NE(label->getString(), "KO CO") << part;
      EXPECT_TRUE(within(rowRect, worldRect(label))) << tag << " " << part << " " << label->getString();
    }
  }
  for (eng::ui::Button* share : info->getShareButtons()) EXPECT_TRUE(within(board, worldRect(share)));
  for (const char* name : {"MUSIC", "MUSIC_CONTENT"}) {
    eng::Node* label = info->getBoard()->getChildByName(name);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(within(board, worldRect(label))) << name;
  }
}

TEST_F(InfoPageTest, TheAndroidStoreLineIsHiddenWhileTheGameIsNotValid) {
  // Fixes the date so the result does not depend on the day of the run. tm_year counts from 1900
  // and tm_mon from 0, so 118 and 0 mean January 2018.
  GameManager::setLocalDateSource([] {
    std::tm day{};
    day.tm_year = 118;  // 2018-01-05: the date rule is false
    day.tm_mon = 0;
    day.tm_mday = 5;
    return day;
  });
  LanguageChoose* info = openInfo();
  // Put back before the first ASSERT, which leaves the test at once on failure and would carry the
  // fixed date into later tests.
  GameManager::setLocalDateSource(nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->getInfoRow(LanguageChoose::kAndroidTag)->isVisible());
  ASSERT_EQ(info->getShareButtons().size(), 2u);
  EXPECT_FALSE(info->getShareButtons()[1]->isTouchable()) << "its share button goes with it";
  for (int tag : {1, 2, 3}) EXPECT_TRUE(info->getInfoRow(tag)->isVisible()) << tag;
}

}  // namespace
